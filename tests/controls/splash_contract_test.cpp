// The splash control as the main window uses it: the card that greets the
// user when the window opens, and the dispatch interface's answers to calls
// it does not take.
#include <gtest/gtest.h>

#include "com_calls.h"
#include "dressed_window.h"
#include "splash_control.h"
#include "splash_popup.h"

namespace {

// The main window hands the control res\Splash.spl (member 22) and shows it
// (member 19): a card with the file's title is up as soon as the window is,
// and goes by itself after the file's time. (Shown before a file was handed
// over, the control would show nothing.)
TEST(SplashContract, TheCardGreetsTheNewWindowAndGoesByItself) {
    RunInDressedWindow([](DressedWindow& window) {
        HWND popup = FindSplashPopup();
        ASSERT_NE(popup, nullptr) << "no splash popup right after the window opened";
        EXPECT_EQ(TextOf(popup), "Morvane");  // the title of res\Splash.spl
        const LONG_PTR ex = GetWindowLongPtrA(popup, GWL_EXSTYLE);
        EXPECT_TRUE((ex & WS_EX_TOPMOST) && (ex & WS_EX_NOACTIVATE))
            << "the popup is not topmost and never activated";
        EXPECT_EQ(GetWindow(popup, GW_OWNER), window.m_hWnd);
        EXPECT_EQ(GetFocus(), window.Item(IDC_IMAGE_PAGE));
        EXPECT_EQ(GetActiveWindow(), window.m_hWnd);
        EXPECT_EQ(SplashPopupDurationMs(popup), 1500);  // the file's Duration
        EXPECT_TRUE(PumpUntil(kGoneLimitMs, [] { return FindSplashPopup() == nullptr; }))
            << "the card did not go by itself";
    });
}

TEST(SplashContract, CallsItDoesNotTakeAreRefused) {
    RunInDressedWindow([](DressedWindow& window) {
        IDispatch* splash = SplashOf(window.m_hWnd);
        ASSERT_NE(splash, nullptr) << "the splash control offers no IDispatch";
        VARIANT args[2];
        VariantInit(&args[0]);
        VariantInit(&args[1]);
        V_VT(&args[0]) = VT_I4;
        V_I4(&args[0]) = 0;
        UINT argError = 99;
        EXPECT_EQ(InvokeSplash(splash, 5, args, 1), DISP_E_MEMBERNOTFOUND);
        EXPECT_EQ(InvokeSplash(splash, kDispidLoadSplash, args, 1, &argError),
                  DISP_E_TYPEMISMATCH);  // a number for the file
        EXPECT_EQ(argError, 0u);
        EXPECT_EQ(InvokeSplashString(splash, kDispidShowSplash, "x"), DISP_E_TYPEMISMATCH);
        V_VT(&args[1]) = VT_I4;
        EXPECT_EQ(InvokeSplash(splash, kDispidShowSplash, args, 2), DISP_E_BADPARAMCOUNT);
        EXPECT_EQ(InvokeSplash(splash, kDispidShowSplash, args, 0), DISP_E_BADPARAMCOUNT);
        EXPECT_EQ(InvokeSplashInt(splash, kDispidShowSplash, -1), E_INVALIDARG);
        LPOLESTR name = const_cast<LPOLESTR>(L"ShowSplash");
        DISPID id = 0;
        EXPECT_EQ(splash->GetIDsOfNames(IID_NULL, &name, 1, 0, &id), S_OK);
        EXPECT_EQ(id, kDispidShowSplash);
        splash->Release();
    });
}

TEST(SplashContract, AMissingFileIsAcceptedAndShowsNothing) {
    RunInDressedWindow([](DressedWindow& window) {
        IDispatch* splash = SplashOf(window.m_hWnd);
        ASSERT_NE(splash, nullptr);
        // The card of the window's opening goes first.
        ASSERT_TRUE(PumpUntil(kGoneLimitMs, [] { return FindSplashPopup() == nullptr; }));
        EXPECT_EQ(InvokeSplashString(splash, kDispidLoadSplash,
                                     ProgramFolder() + "\\res\\NoSuchSplash.spl"),
                  S_OK);
        EXPECT_EQ(InvokeSplashInt(splash, kDispidShowSplash, 0), S_OK);
        PumpFor(200);
        EXPECT_EQ(FindSplashPopup(), nullptr);
        splash->Release();
    });
}

TEST(SplashContract, TheCardStaysForTheTimeAskedAtMostTwoSecondsOrUntilClicked) {
    RunInDressedWindow([](DressedWindow& window) {
        IDispatch* splash = SplashOf(window.m_hWnd);
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(
            InvokeSplashString(splash, kDispidLoadSplash, ProgramFolder() + "\\res\\Splash.spl"),
            S_OK);
        HWND focus = GetFocus();
        EXPECT_EQ(InvokeSplashInt(splash, kDispidShowSplash, 300), S_OK);
        EXPECT_TRUE(PumpWithoutTimersUntil(kAppearLimitMs, [] {
            return FindSplashPopup() != nullptr;
        })) << "the card did not appear once messages flowed";
        EXPECT_EQ(SplashPopupDurationMs(FindSplashPopup()), 300);
        EXPECT_EQ(GetFocus(), focus) << "the card took the focus";
        EXPECT_TRUE(PumpUntil(kGoneLimitMs, [] { return FindSplashPopup() == nullptr; }))
            << "the card did not go after its time";

        InvokeSplashInt(splash, kDispidShowSplash, 60000);
        EXPECT_TRUE(
            PumpWithoutTimersUntil(kAppearLimitMs, [] { return FindSplashPopup() != nullptr; }));
        HWND popup = FindSplashPopup();
        EXPECT_EQ(SplashPopupDurationMs(popup), kSplashMaxDurationMs);
        SendMessageA(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        EXPECT_TRUE(popup && !IsWindow(popup)) << "a click did not close the card at once";
        splash->Release();
    });
}

// A window that stays hidden (one that fails before it ever shows) gets no
// card over it, and the card still ends on time.
TEST(SplashContract, AWindowThatStaysHiddenGetsNoCard) {
    HWND hidden =
        CreateWindowA("Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    SplashDefinition definition;
    definition.title = "Hidden owner";
    HWND waiting = ShowSplashPopup(hidden, definition, 400);
    ASSERT_NE(waiting, nullptr);
    PumpWithoutTimersUntil(200, [] { return false; });
    EXPECT_TRUE(IsWindow(waiting) && !IsWindowVisible(waiting));
    EXPECT_TRUE(PumpUntil(kGoneLimitMs, [&] { return !IsWindow(waiting); }))
        << "the card did not go after its time";
    DestroyWindow(hidden);
}

}  // namespace
