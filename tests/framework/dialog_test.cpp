// CDialog, message maps and data exchange, driven by messages the dialog
// posts to itself from OnInitDialog, so each case runs to its end inside
// DoModal without any outside help.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "scripted_dialog.h"

namespace {

void PostClick(ScriptedDialog& dlg, int id) {
    dlg.PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                    reinterpret_cast<LPARAM>(dlg.GetDlgItem(id).m_hWnd));
}

TEST(Dialog, OkReadsTheControlsBackIntoTheMembers) {
    ScriptedDialog dlg(IDD_TEST_PLAIN);
    dlg.m_strText = "initial";
    dlg.onInit = [](ScriptedDialog& d) {
        d.GetDlgItem(IDC_TEST_EDIT).SetWindowText("typed by the user");
        PostClick(d, IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.textAtInit, "initial");  // OnInitDialog filled the controls first
    EXPECT_EQ(dlg.m_strText, "typed by the user");
}

TEST(Dialog, CloseRequestEndsAsCancelWithoutReadingTheControls) {
    ScriptedDialog dlg(IDD_TEST_PLAIN);
    dlg.m_strText = "kept";
    dlg.onInit = [](ScriptedDialog& d) {
        d.GetDlgItem(IDC_TEST_EDIT).SetWindowText("discarded");
        d.PostMessage(WM_CLOSE);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_strText, "kept");
}

TEST(Dialog, EscapeKeyEndsAsCancel) {
    ScriptedDialog dlg(IDD_TEST_PLAIN);
    dlg.onInit = [](ScriptedDialog& d) {
        CWnd edit = d.GetDlgItem(IDC_TEST_EDIT);
        edit.SetFocus();
        edit.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0x00010001);
        edit.PostMessage(WM_KEYUP, VK_ESCAPE, 0xC0010001);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(Dialog, ButtonReachesItsHandlerThroughTheMessageMap) {
    ScriptedDialog dlg(IDD_TEST_PLAIN);
    dlg.onInit = [](ScriptedDialog& d) {
        // A notification other than BN_CLICKED from the same id is not the command.
        d.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_TEST_BUTTON, BN_SETFOCUS), 0);
        PostClick(d, IDC_TEST_BUTTON);
    };
    dlg.onButton = [](ScriptedDialog& d) { d.EndDialog(77); };
    EXPECT_EQ(dlg.DoModal(), 77);
    EXPECT_EQ(dlg.buttonClicks, 1);
}

TEST(Dialog, HandlerOutOfMemoryIsReportedAndTheDialogGoesOn) {
    ScriptedDialog dlg(IDD_TEST_PLAIN);
    dlg.m_strText = "kept";
    dlg.onInit = [](ScriptedDialog& d) {
        PostClick(d, IDC_TEST_BUTTON);
        PostClick(d, IDC_TEST_BUTTON);
    };
    dlg.onButton = [](ScriptedDialog& d) {
        if (d.buttonClicks == 1) throw std::bad_alloc();
        d.EndDialog(78);
    };
    EXPECT_EQ(dlg.DoModal(), 78);
    EXPECT_EQ(dlg.buttonClicks, 2);
    EXPECT_EQ(dlg.outOfMemoryReports, 1);
    EXPECT_EQ(dlg.m_strText, "kept");
}

TEST(Dialog, DerivedClassInheritsItsBasesEntries) {
    DerivedDialog dlg(IDD_TEST_PLAIN);
    dlg.onInit = [](ScriptedDialog& d) { PostClick(d, IDC_TEST_BUTTON); };
    dlg.onButton = [](ScriptedDialog& d) { PostClick(d, IDOK); };  // CDialog's entry
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.buttonClicks, 1);
}

TEST(Dialog, DefaultRunsTheDialogManagersOwnProcessing) {
    // SC_CLOSE's default processing sends WM_CLOSE, which ends the dialog as
    // a cancel: the handler runs once and Default() carries the command out.
    ScriptedDialog dlg(IDD_TEST_PLAIN);
    dlg.onInit = [](ScriptedDialog& d) { d.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0); };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.sysCommands, 1);
    EXPECT_EQ(dlg.lastSysCommand & 0xFFF0, static_cast<UINT>(SC_CLOSE));
}

TEST(Dialog, ControlWrappersAreAttachedOnlyWhileTheWindowLives) {
    ScriptedDialog dlg(IDD_TEST_PLAIN);
    HWND attached = nullptr;
    HWND expected = nullptr;
    dlg.onInit = [&](ScriptedDialog& d) {
        attached = d.m_edit.m_hWnd;
        expected = d.GetDlgItem(IDC_TEST_EDIT).m_hWnd;
        d.PostMessage(WM_CLOSE);
    };
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_NE(expected, nullptr);
    EXPECT_EQ(attached, expected);
    EXPECT_EQ(dlg.m_edit.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(Dialog, MissingTemplateGivesMinusOne) {
    ScriptedDialog dlg(IDD_TEST_MISSING);
    EXPECT_EQ(dlg.DoModal(), -1);
}

TEST(Dialog, UnmovedDialogIsCentredOnTheScreen) {
    ScriptedDialog dlg(IDD_TEST_PLAIN);
    RECT window = {};
    dlg.onInit = [](ScriptedDialog& d) { PostClick(d, IDC_TEST_BUTTON); };
    dlg.onButton = [&](ScriptedDialog& d) {
        d.GetWindowRect(&window);
        d.EndDialog(IDOK);
    };
    EXPECT_EQ(dlg.DoModal(), IDOK);
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_LE(std::abs((window.left + window.right) - (work.left + work.right)), 2);
    EXPECT_LE(std::abs((window.top + window.bottom) - (work.top + work.bottom)), 2);
}

}  // namespace
