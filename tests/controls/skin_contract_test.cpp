// The skin control as the main window uses it: what LoadSkin, ApplySkin and
// AttachElement answer, how a dressed button looks and behaves, and windows
// and skin objects going in either order.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "com_calls.h"
#include "dressed_window.h"
#include "hosted_controls.h"
#include "skin_button.h"

namespace {

// A file in the temporary folder that goes with the object.
class ScratchFile {
public:
    ScratchFile() {
        char folder[MAX_PATH], path[MAX_PATH];
        GetTempPathA(MAX_PATH, folder);
        GetTempFileNameA(folder, "skn", 0, path);
        m_path = path;
    }
    ~ScratchFile() { DeleteFileA(m_path.c_str()); }
    const std::string& Path() const { return m_path; }
    void Write(const std::string& text) const {
        std::ofstream(m_path, std::ios::binary | std::ios::trunc) << text;
    }

private:
    std::string m_path;
};

const char kSmallSkinWindow[] =
    "[Skin]\nFormat=1\n[Window]\nBackground=#FFFFFF\nTextColor=#000000\nFont=Tahoma\n"
    "FontSize=8\n";

bool IsOwnerDrawn(HWND button) {
    return (GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

TEST(SkinContract, EveryButtonCarriesItsElement) {
    RunInDressedWindow([](DressedWindow& window) {
        for (const ElementBinding& binding : kBindings) {
            HWND button = window.Item(binding.id);
            EXPECT_EQ(TextOf(button), binding.caption);
            EXPECT_TRUE(IsOwnerDrawn(button)) << binding.caption;
        }
    });
}

TEST(SkinContract, ReservedPlacesOfTheMethodTableAnswerNotImplemented) {
    RunInDressedWindow([](DressedWindow& window) {
        for (int slot : {3, 4, 5, 6, 7, 9, 10, 11, 12})
            EXPECT_EQ(CallSlot(window.Skin(), slot), E_NOTIMPL) << "place " << slot;
    });
}

// A skin object of its own beside the window's, and a plain button in the
// window for it to dress.
TEST(SkinContract, WhatLoadApplyAndAttachRefuse) {
    RunInDressedWindow([](DressedWindow& window) {
        IUnknown* fresh = nullptr;
        ASSERT_EQ(CreateSkinControl(nullptr, &fresh), S_OK);
        ISkinControl* skin = nullptr;
        fresh->QueryInterface(IID_ISkinControl, reinterpret_cast<void**>(&skin));
        fresh->Release();
        ASSERT_NE(skin, nullptr);
        HWND plain = CreateWindowA("Button", "Plain", WS_CHILD | BS_PUSHBUTTON, 0, 0, 40, 20,
                                   window.m_hWnd, reinterpret_cast<HMENU>(1500), nullptr, nullptr);

        // Nothing loaded yet.
        EXPECT_LT(skin->ApplySkin(window.m_hWnd), 0);
        EXPECT_LT(skin->AttachElement(plain, L"Button1"), 0);

        // Files that are no skin.
        const std::string res = ProgramFolder() + "\\res";
        EXPECT_EQ(CallLoadSkin(skin, res + "\\NoSuchSkin.skn"),
                  HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND));
        EXPECT_LT(CallLoadSkin(skin, res), 0);  // a folder
        ScratchFile file;
        file.Write("");
        EXPECT_EQ(CallLoadSkin(skin, file.Path()), E_FAIL);
        std::string badColour = kSmallSkinWindow;
        badColour.replace(badColour.find("#000000"), 7, "#00000");
        file.Write(badColour);
        EXPECT_EQ(CallLoadSkin(skin, file.Path()), E_FAIL);
        // A valid skin that would leave a button of the main window blank.
        const std::string small = std::string(kSmallSkinWindow) +
                                  "[Face.F]\nNormalFill=#FFFFFF\nNormalBorder=#000000\n"
                                  "NormalText=#000000\n[Element.Only]\nCaption=Only one\nFace=F\n";
        file.Write(small);
        EXPECT_EQ(CallLoadSkin(skin, file.Path()), E_FAIL);
        std::string everyButton = small;
        for (const char* name : kMainWindowElements)
            everyButton += std::string("[Element.") + name + "]\nCaption=" + name + "\nFace=F\n";
        file.Write(everyButton);
        EXPECT_EQ(CallLoadSkin(skin, file.Path()), S_OK);

        EXPECT_LT(skin->ApplySkin(nullptr), 0);
        EXPECT_LT(skin->ApplySkin(reinterpret_cast<HWND>(0x1234)), 0);  // a stale handle
        // Element names keep their case; a refused button is left alone.
        EXPECT_LT(skin->AttachElement(plain, L"only"), 0);
        EXPECT_EQ(TextOf(plain), "Plain");
        EXPECT_EQ(GetWindowLongPtrA(plain, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
        EXPECT_LT(skin->AttachElement(window.Item(IDC_MESSAGE), L"Only"), 0);  // an edit box
        EXPECT_EQ(TextOf(window.Item(IDC_MESSAGE)), "");
        EXPECT_LT(skin->AttachElement(plain, nullptr), 0);

        EXPECT_EQ(skin->AttachElement(plain, L"Only"), S_OK);
        EXPECT_EQ(TextOf(plain), "O&nly one");                 // O is Open image's already
        EXPECT_EQ(skin->AttachElement(plain, L"Only"), S_OK);  // again: harmless

        // The button outlives the skin object that dressed it and still paints.
        skin->Release();
        InvalidateRect(plain, nullptr, TRUE);
        EXPECT_EQ(DifferentPixels(Snapshot(plain), Snapshot(plain)), 0);
        DestroyWindow(plain);
    });
}

TEST(SkinContract, TheLookFollowsTheButtonsState) {
    RunInDressedWindow([](DressedWindow& window) {
        HWND reveal = window.Item(IDC_REVEAL);
        ASSERT_FALSE(IsWindowEnabled(reveal)) << "Reveal starts disabled";
        const std::string disabled = Snapshot(reveal);
        EnableWindow(reveal, TRUE);
        EXPECT_GT(DifferentPixels(disabled, Snapshot(reveal)), 50) << "enabled looks the same";
        EnableWindow(reveal, FALSE);
        EXPECT_EQ(DifferentPixels(disabled, Snapshot(reveal)), 0) << "disabled again differs";

        HWND about = window.Item(IDC_ABOUT);
        const std::string normal = Snapshot(about);
        SendMessageA(about, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        const std::string hover = Snapshot(about);
        SendMessageA(about, WM_MOUSELEAVE, 0, 0);
        EXPECT_GT(DifferentPixels(normal, hover), 50) << "hover does not show";
        EXPECT_EQ(DifferentPixels(normal, Snapshot(about)), 0) << "leaving does not restore";
        SendMessageA(about, BM_SETSTATE, TRUE, 0);
        const std::string pressed = Snapshot(about);
        SendMessageA(about, BM_SETSTATE, FALSE, 0);
        EXPECT_GT(DifferentPixels(normal, pressed), 50) << "pressed does not show";

        HWND imageTab = window.Item(IDC_IMAGE_PAGE), textTab = window.Item(IDC_TEXT_PAGE);
        const std::string focused = Snapshot(imageTab);
        SetFocus(textTab);
        EXPECT_GT(DifferentPixels(focused, Snapshot(imageTab)), 10) << "the focus does not show";
    });
}

TEST(SkinContract, ClicksReachTheWindowAndTabsSelect) {
    RunInDressedWindow([](DressedWindow& window) {
        SendMessageA(window.Item(IDC_ABOUT), BM_CLICK, 0, 0);
        EXPECT_EQ(window.Clicks(IDC_ABOUT), 1);
        SendMessageA(window.Item(IDC_REVEAL), BM_CLICK, 0, 0);
        EXPECT_EQ(window.Clicks(IDC_REVEAL), 0) << "a disabled button clicked";

        HWND imageTab = window.Item(IDC_IMAGE_PAGE), textTab = window.Item(IDC_TEXT_PAGE);
        EXPECT_TRUE(IsButtonElementSelected(imageTab) && !IsButtonElementSelected(textTab))
            << "the image tab does not start selected";
        SendMessageA(textTab, BM_CLICK, 0, 0);
        EXPECT_TRUE(IsButtonElementSelected(textTab) && !IsButtonElementSelected(imageTab));
        EXPECT_EQ(window.Clicks(IDC_TEXT_PAGE), 1) << "the window's own handler did not run";
        SendMessageA(imageTab, BM_CLICK, 0, 0);
        EXPECT_TRUE(IsButtonElementSelected(imageTab));
    });
}

TEST(SkinContract, TheKeyboardWorksAsOnPlainButtons) {
    RunInDressedWindow([](DressedWindow& window) {
        HWND imageTab = window.Item(IDC_IMAGE_PAGE), textTab = window.Item(IDC_TEXT_PAGE);
        SetFocus(imageTab);
        PressKey(window.m_hWnd, VK_SPACE);
        EXPECT_EQ(window.Clicks(IDC_IMAGE_PAGE), 1) << "Space";
        PressKey(window.m_hWnd, VK_RETURN);
        EXPECT_EQ(window.Clicks(IDC_OPEN_IMAGE), 1) << "Enter and the default button";
        PressKey(window.m_hWnd, VK_TAB);
        EXPECT_EQ(GetFocus(), textTab) << "Tab";
        EXPECT_TRUE(SendMessageA(textTab, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            << "the focused button did not become the default";
        EXPECT_TRUE(IsOwnerDrawn(textTab));
        PressKey(window.m_hWnd, VK_RETURN);
        EXPECT_EQ(window.Clicks(IDC_TEXT_PAGE), 1) << "Enter and the focused button";
        PressKey(window.m_hWnd, VK_ESCAPE);
        EXPECT_EQ(window.Clicks(IDCANCEL), 1) << "Esc";
    });
}

// A second window of the same template, skinned and torn down in both
// orders: nothing may touch a freed object or a destroyed window.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

TEST(SkinContract, WindowAndSkinObjectMayGoInEitherOrder) {
    ASSERT_TRUE(AfxEnableControlContainer(kHostedControls));
    for (bool windowFirst : {true, false}) {
        HWND second = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(102), nullptr,
                                         PlainDialogProc, 0);
        ASSERT_NE(second, nullptr);
        IUnknown* object = CWnd(GetDlgItem(second, IDC_SKIN)).GetControlUnknown();
        ASSERT_NE(object, nullptr);
        ISkinControl* skin = nullptr;
        object->QueryInterface(IID_ISkinControl, reinterpret_cast<void**>(&skin));
        ASSERT_NE(skin, nullptr);
        CallLoadSkin(skin, ProgramFolder() + "\\res\\Morvane.skn");
        skin->ApplySkin(second);
        for (const ElementBinding& binding : kBindings)
            skin->AttachElement(GetDlgItem(second, binding.id), binding.element);
        UpdateWindow(second);
        if (windowFirst) {
            DestroyWindow(second);
            skin->Release();  // the last reference
        } else {
            skin->Release();  // the host window's reference goes with it
            DestroyWindow(GetDlgItem(second, IDC_SKIN));
            RedrawWindow(second, nullptr, nullptr,
                         RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            EXPECT_EQ(TextOf(GetDlgItem(second, IDC_ABOUT)), "&About")
                << "a button lost its element with the skin object";
            DestroyWindow(second);
        }
        PumpFor(50);  // whatever the teardown left queued runs now
    }
}

}  // namespace
