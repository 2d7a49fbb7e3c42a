// Hosting of in-process controls: creation with the dialog, release with the
// window, GetControlUnknown and InvokeHelper's argument passing.
#include <gtest/gtest.h>

#include "scripted_dialog.h"
#include "test_controls.h"

namespace {

class ControlHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AfxEnableControlContainer(kTestControlClasses));
        g_recordedCalls.clear();
    }
};

TEST_F(ControlHost, ControlLivesExactlyAsLongAsItsWindow) {
    ScriptedDialog dlg(IDD_TEST_HOST);
    IUnknown* unknown = nullptr;
    int liveDuringDialog = 0;
    dlg.onInit = [&](ScriptedDialog& d) {
        unknown = d.GetDlgItem(IDC_TEST_HOSTED).GetControlUnknown();
        liveDuringDialog = g_liveControls;
        d.PostMessage(WM_CLOSE);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_NE(unknown, nullptr);
    EXPECT_EQ(liveDuringDialog, 1);
    EXPECT_EQ(g_liveControls, 0);
}

TEST_F(ControlHost, TheFirstTableStaysTheTable) {
    static const ControlClass other[] = {{TEST_CLSID_FAILING, nullptr}, {nullptr, nullptr}};
    EXPECT_FALSE(AfxEnableControlContainer(other));
    EXPECT_FALSE(AfxEnableControlContainer(nullptr));
    EXPECT_TRUE(AfxEnableControlContainer(kTestControlClasses));
}

TEST_F(ControlHost, OrdinaryWindowsHostNoControl) {
    ScriptedDialog dlg(IDD_TEST_HOST);
    IUnknown* fromEdit = reinterpret_cast<IUnknown*>(1);
    HRESULT invokeOnEdit = S_OK;
    dlg.onInit = [&](ScriptedDialog& d) {
        CWnd edit = d.GetDlgItem(IDC_TEST_EDIT);
        fromEdit = edit.GetControlUnknown();
        static const BYTE params[] = VTS_I4;
        invokeOnEdit = edit.InvokeHelper(19, DISPATCH_METHOD, VT_EMPTY, nullptr, params, 0L);
        d.PostMessage(WM_CLOSE);
    };
    dlg.DoModal();
    EXPECT_EQ(fromEdit, nullptr);
    EXPECT_EQ(invokeOnEdit, E_NOINTERFACE);
    EXPECT_TRUE(g_recordedCalls.empty());
}

TEST_F(ControlHost, InvokeHelperPassesArgumentsInOrder) {
    ScriptedDialog dlg(IDD_TEST_HOST);
    HRESULT results[4] = {E_FAIL, E_FAIL, E_FAIL, S_OK};
    LONG returned = 0;
    dlg.onInit = [&](ScriptedDialog& d) {
        CWnd hosted = d.GetDlgItem(IDC_TEST_HOSTED);
        static const BYTE text[] = VTS_BSTR;
        static const BYTE number[] = VTS_I4;
        static const BYTE both[] = VTS_BSTR VTS_I4;
        results[0] = hosted.InvokeHelper(22, DISPATCH_METHOD, VT_EMPTY, nullptr, text,
                                         "Z:\\app\\res\\Splash.spl");
        results[1] = hosted.InvokeHelper(19, DISPATCH_METHOD, VT_EMPTY, nullptr, number, 0L);
        results[2] = hosted.InvokeHelper(5, DISPATCH_METHOD, VT_I4, &returned, both, "two", -7L);
        results[3] = hosted.InvokeHelper(99, DISPATCH_METHOD, VT_EMPTY, nullptr, number, 1L);
        d.PostMessage(WM_CLOSE);
    };
    dlg.DoModal();

    EXPECT_EQ(results[0], S_OK);
    EXPECT_EQ(results[1], S_OK);
    EXPECT_EQ(results[2], S_OK);
    EXPECT_EQ(results[3], DISP_E_MEMBERNOTFOUND);  // the control's failure comes back
    EXPECT_EQ(returned, 42);

    ASSERT_EQ(g_recordedCalls.size(), 4u);
    const RecordedCall& splash = g_recordedCalls[0];
    EXPECT_EQ(splash.dispid, 22);
    EXPECT_EQ(splash.flags, DISPATCH_METHOD);
    EXPECT_FALSE(splash.wantsResult);
    ASSERT_EQ(splash.arguments.size(), 1u);
    EXPECT_EQ(splash.arguments[0].type, VT_BSTR);
    EXPECT_EQ(splash.arguments[0].text, L"Z:\\app\\res\\Splash.spl");

    const RecordedCall& option = g_recordedCalls[1];
    EXPECT_EQ(option.dispid, 19);
    ASSERT_EQ(option.arguments.size(), 1u);
    EXPECT_EQ(option.arguments[0].type, VT_I4);
    EXPECT_EQ(option.arguments[0].number, 0);

    const RecordedCall& mixed = g_recordedCalls[2];
    EXPECT_TRUE(mixed.wantsResult);
    ASSERT_EQ(mixed.arguments.size(), 2u);
    EXPECT_EQ(mixed.arguments[0].type, VT_BSTR);
    EXPECT_EQ(mixed.arguments[0].text, L"two");
    EXPECT_EQ(mixed.arguments[1].type, VT_I4);
    EXPECT_EQ(mixed.arguments[1].number, -7);
}

TEST_F(ControlHost, UnknownParameterTypeIsRefusedBeforeTheCall) {
    ScriptedDialog dlg(IDD_TEST_HOST);
    HRESULT result = S_OK;
    dlg.onInit = [&](ScriptedDialog& d) {
        static const BYTE boolean[] = "\x0B";  // VT_BOOL: not passed by this framework
        result = d.GetDlgItem(IDC_TEST_HOSTED)
                     .InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, boolean, 1);
        d.PostMessage(WM_CLOSE);
    };
    dlg.DoModal();
    EXPECT_EQ(result, E_INVALIDARG);
    EXPECT_TRUE(g_recordedCalls.empty());
}

TEST_F(ControlHost, ControlThatCannotBeCreatedFailsTheWholeDialog) {
    ScriptedDialog dlg(IDD_TEST_FAILING_HOST);
    bool initialised = false;
    dlg.onInit = [&](ScriptedDialog&) { initialised = true; };
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(initialised);
    EXPECT_EQ(g_liveControls, 0);  // the control created before it was released
}

TEST_F(ControlHost, CreateControlAtRunTime) {
    ScriptedDialog dlg(IDD_TEST_PLAIN);
    BOOL created = FALSE;
    BOOL failed = TRUE;
    HWND failedHwnd = reinterpret_cast<HWND>(1);
    bool hasUnknown = false;
    int live = 0;
    dlg.onInit = [&](ScriptedDialog& d) {
        RECT rect = {10, 10, 40, 40};
        CWnd control;
        created =
            control.CreateControl(TEST_CLSID_RECORDING, "", WS_CHILD | WS_VISIBLE, rect, &d, 1500);
        hasUnknown = control.GetControlUnknown() != nullptr;
        live = g_liveControls;
        CWnd refused;
        failed = refused.CreateControl(TEST_CLSID_FAILING, "", WS_CHILD, rect, &d, 1501);
        failedHwnd = refused.m_hWnd;
        d.PostMessage(WM_CLOSE);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(created);
    EXPECT_TRUE(hasUnknown);
    EXPECT_EQ(live, 1);
    EXPECT_FALSE(failed);
    EXPECT_EQ(failedHwnd, nullptr);
    EXPECT_EQ(g_liveControls, 0);
}

}  // namespace
