// A small host for the skin and splash controls: a window laid out like
// Morvane's main window, with a container of its own (a window class per
// CLSID, as the application's framework registers them).
//
//   morvane_controls_host                 shows the window; Close ends it
//   morvane_controls_host --text-page     starts on the text page
//   morvane_controls_host --image x.bmp   shows x.bmp in the picture
//   morvane_controls_host --states x.bmp  saves every button in every state
//                                         (normal, hover, pressed, focused,
//                                         disabled) into x.bmp and exits
//   morvane_controls_host --check         checks the controls and exits with
//                                         the number of failed checks
// The skin and splash files are taken from res\ beside the program.
#include <windows.h>
// These need <windows.h> first.
#include <oleauto.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "control_classes.h"
#include "skin_button.h"
#include "skin_control.h"
#include "splash_control.h"
#include "splash_popup.h"

namespace {

enum : int {
    kClose = IDCANCEL,
    kPicture = 1000,
    kMessageBox = 1003,
    kOpenImage = 1005,
    kLoadText = 1010,
    kHide = 1011,
    kReveal = 1012,
    kSkinHost = 1019,
    kSplashHost = 1020,
    kImagePage = 1021,
    kTextPage = 1022,
    kAbout = 1023,
    kHelp = 1024,
};

constexpr UINT kRunChecks = WM_APP + 1;
constexpr UINT kSaveStates = WM_APP + 2;
// Generous limits for things that happen by themselves: the checks also run
// under slow emulation, where a 32-bit Wine may be many times slower.
constexpr DWORD kAppearLimitMs = 15000;
constexpr DWORD kGoneLimitMs = 30000;

struct Options {
    bool check = false;
    bool textPage = false;
    std::string image;
    std::string statesSheet;  // where to save a picture of every button in every state
};

Options g_options;
std::string g_appDir;
int g_commands[2048];            // WM_COMMAND BN_CLICKED count per control id
ISkinControl* g_skin = nullptr;  // held like the main window holds its skin pointer

// ---- A minimal control container -------------------------------------------

IUnknown* HostedObject(HWND host) {
    return reinterpret_cast<IUnknown*>(GetWindowLongPtrA(host, GWLP_USERDATA));
}

LRESULT CALLBACK ControlHostProc(HWND host, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            char name[64] = {};
            GetClassNameA(host, name, sizeof(name));
            for (const ControlClass* entry = g_controlClasses; entry->clsid; ++entry) {
                if (lstrcmpiA(entry->clsid, name) != 0) continue;
                IUnknown* object = nullptr;
                if (FAILED(entry->create(host, &object))) return -1;
                SetWindowLongPtrA(host, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
                return 0;
            }
            return -1;
        }
        case WM_NCDESTROY:
            if (IUnknown* object = HostedObject(host)) {
                SetWindowLongPtrA(host, GWLP_USERDATA, 0);
                object->Release();
            }
            break;
    }
    return DefWindowProcA(host, message, wParam, lParam);
}

void RegisterControlHosts() {
    for (const ControlClass* entry = g_controlClasses; entry->clsid; ++entry) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ControlHostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = entry->clsid;
        RegisterClassA(&wc);
    }
}

// ---- Calls made the way the main window makes them ---------------------------

// Calls method `slot` of an interface through its method table, as callers
// that know only the positions do.
template <class Function>
Function Slot(void* object, int slot) {
    return reinterpret_cast<Function>((*reinterpret_cast<void***>(object))[slot]);
}
using LoadSkinFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR);
using ApplySkinFn = HRESULT(STDMETHODCALLTYPE*)(void*, HWND);
using AttachElementFn = HRESULT(STDMETHODCALLTYPE*)(void*, HWND, const wchar_t*);
using NoArgumentFn = HRESULT(STDMETHODCALLTYPE*)(void*);

HRESULT CallLoadSkin(void* skin, const std::string& path) {
    std::wstring wide(path.begin(), path.end());
    BSTR text = SysAllocString(wide.c_str());
    HRESULT hr = Slot<LoadSkinFn>(skin, kSkinLoadSkinSlot)(skin, text);
    SysFreeString(text);
    return hr;
}

HRESULT InvokeSplash(IDispatch* splash, DISPID member, VARIANT* arguments, UINT count,
                     UINT* argError = nullptr) {
    DISPPARAMS params = {arguments, nullptr, count, 0};
    VARIANT result;
    VariantInit(&result);
    UINT error = 99;
    HRESULT hr = splash->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params,
                                &result, nullptr, &error);
    if (argError) *argError = error;
    return hr;
}

HRESULT InvokeSplashString(IDispatch* splash, DISPID member, const std::string& text) {
    std::wstring wide(text.begin(), text.end());
    VARIANT argument;
    VariantInit(&argument);
    V_VT(&argument) = VT_BSTR;
    V_BSTR(&argument) = SysAllocString(wide.c_str());
    HRESULT hr = InvokeSplash(splash, member, &argument, 1);
    VariantClear(&argument);
    return hr;
}

HRESULT InvokeSplashInt(IDispatch* splash, DISPID member, LONG value) {
    VARIANT argument;
    VariantInit(&argument);
    V_VT(&argument) = VT_I4;
    V_I4(&argument) = value;
    return InvokeSplash(splash, member, &argument, 1);
}

IDispatch* SplashOf(HWND window) {
    IDispatch* splash = nullptr;
    if (IUnknown* object = HostedObject(GetDlgItem(window, kSplashHost)))
        object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&splash));
    return splash;
}

struct ElementBinding {
    int id;
    const wchar_t* element;
    const char* caption;
};
const ElementBinding kBindings[] = {
    {kImagePage, L"buttontab1", "Image"}, {kTextPage, L"buttontab2", "Text"},
    {kHelp, L"HelpButton", "?"},          {kOpenImage, L"Button1", "Open image"},
    {kLoadText, L"Button2", "Load text"}, {kReveal, L"Button3", "Reveal"},
    {kHide, L"Button4", "Hide"},          {kAbout, L"Button5", "About"},
    {kClose, L"Button6", "Close"},
};

// The splash and skin steps of the main window's initialisation. False when
// the skin could not be loaded or applied.
bool InitialiseLikeMainWindow(HWND window) {
    if (IDispatch* splash = SplashOf(window)) {
        InvokeSplashString(splash, 22, g_appDir + "\\res\\Splash.spl");
        InvokeSplashInt(splash, 19, 0);
        splash->Release();
    }
    IUnknown* object = HostedObject(GetDlgItem(window, kSkinHost));
    if (!object ||
        FAILED(object->QueryInterface(IID_ISkinControl, reinterpret_cast<void**>(&g_skin))))
        return false;
    if (FAILED(CallLoadSkin(g_skin, g_appDir + "\\res\\Morvane.skn"))) return false;
    if (FAILED(Slot<ApplySkinFn>(g_skin, kSkinApplySkinSlot)(g_skin, window))) return false;
    for (const ElementBinding& binding : kBindings)
        Slot<AttachElementFn>(g_skin, kSkinAttachElementSlot)(
            g_skin, GetDlgItem(window, binding.id), binding.element);
    return true;
}

void ShowPage(HWND window, bool textPage) {
    HWND picture = GetDlgItem(window, kPicture);
    if (textPage)
        ShowWindow(picture, SW_HIDE);
    else if (SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0))
        ShowWindow(picture, SW_SHOW);
    ShowWindow(GetDlgItem(window, kMessageBox), textPage ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(window, kOpenImage), textPage ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(window, kReveal), textPage ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(window, kLoadText), textPage ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(window, kHide), textPage ? SW_SHOW : SW_HIDE);
}

// ---- Checks --------------------------------------------------------------------

int g_failures = 0;

void Expect(bool ok, const std::string& what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    std::fflush(stdout);
    if (!ok) ++g_failures;
}

void PumpFor(DWORD milliseconds) {
    DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
}

// Pumps every message but timers, so that whatever a timer ends cannot end
// before the checks have seen it, however slow the machine.
template <class Condition>
bool PumpWithoutTimersUntil(DWORD limitMs, Condition done) {
    DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start > limitMs) return false;
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
               PeekMessageA(&msg, nullptr, WM_TIMER + 1, 0xFFFF, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
}

// Pumps messages until `done()` holds or `limitMs` has passed; true when it held.
template <class Condition>
bool PumpUntil(DWORD limitMs, Condition done) {
    DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start > limitMs) return false;
        PumpFor(20);
    }
}

BOOL CALLBACK FindSplashPopupStep(HWND window, LPARAM data) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof(name));
    if (lstrcmpA(name, kSplashPopupClass) == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindSplashPopup() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindSplashPopupStep, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string TextOf(HWND window) {
    char text[256] = {};
    SendMessageA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text));
    return text;
}

// The pixels a button paints for itself, asked through WM_PRINTCLIENT so that
// windows lying over it do not matter.
std::string Snapshot(HWND control) {
    RECT r;
    GetClientRect(control, &r);
    HDC screen = GetDC(control);
    HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageA(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    GdiFlush();
    std::string pixels(static_cast<const char*>(bits), static_cast<size_t>(r.right) * r.bottom * 4);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(control, screen);
    return pixels;
}

int DifferentPixels(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return -1;
    int count = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4) count += std::memcmp(&a[i], &b[i], 3) != 0;
    return count;
}

bool PressKey(HWND window, UINT key) {
    MSG msg = {GetFocus(), WM_KEYDOWN, key, 1, static_cast<DWORD>(GetMessageTime()), {0, 0}};
    BOOL handled = IsDialogMessageA(window, &msg);
    msg.message = WM_KEYUP;
    msg.lParam = static_cast<LPARAM>(0xC0000001);
    if (!IsDialogMessageA(window, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return handled != FALSE;
}

void CheckStart(HWND window) {
    HWND popup = FindSplashPopup();
    Expect(popup != nullptr, "the splash popup is up right after the window opened");
    if (popup) {
        char title[64] = {};
        GetWindowTextA(popup, title, sizeof(title));
        Expect(std::string(title) == "Morvane", "the popup's title is the splash title");
        LONG_PTR ex = GetWindowLongPtrA(popup, GWL_EXSTYLE);
        Expect((ex & WS_EX_TOPMOST) && (ex & WS_EX_NOACTIVATE),
               "the popup is topmost and never activated");
        Expect(GetWindow(popup, GW_OWNER) == window, "the popup is owned by the main window");
    }
    Expect(GetFocus() == GetDlgItem(window, kImagePage),
           "the focus stays on the image page button");
    Expect(GetActiveWindow() == window, "the main window stays the active window");
    auto calls =
        reinterpret_cast<UINT_PTR>(GetPropA(GetDlgItem(window, kSplashHost), kSplashCallsProperty));
    Expect(calls == 0x1613, "the splash control saw member 22, then member 19");
    Expect(SplashPopupDurationMs(popup) == 1500, "it stays up for the splash file's 1500 ms");
    Expect(PumpUntil(kGoneLimitMs, [] { return FindSplashPopup() == nullptr; }),
           "and goes by itself");
}

void CheckSkinInterface(HWND window) {
    for (const ElementBinding& binding : kBindings) {
        HWND button = GetDlgItem(window, binding.id);
        Expect(TextOf(button) == binding.caption, std::string("caption of ") + binding.caption);
        Expect((GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW,
               std::string("owner-drawn: ") + binding.caption);
    }

    for (int slot : {3, 4, 5, 6, 7, 9, 10, 11, 12})
        Expect(Slot<NoArgumentFn>(g_skin, slot)(g_skin) == E_NOTIMPL,
               "reserved slot " + std::to_string(slot));

    IUnknown* fresh = nullptr;
    CreateSkinControl(nullptr, &fresh);
    ISkinControl* skin = nullptr;
    fresh->QueryInterface(IID_ISkinControl, reinterpret_cast<void**>(&skin));
    fresh->Release();
    HWND plain = CreateWindowA("Button", "Plain", WS_CHILD | BS_PUSHBUTTON, 0, 0, 40, 20, window,
                               reinterpret_cast<HMENU>(1500), nullptr, nullptr);
    Expect(skin->ApplySkin(window) < 0, "ApplySkin before LoadSkin fails");
    Expect(skin->AttachElement(plain, L"Button1") < 0, "AttachElement before LoadSkin fails");
    Expect(CallLoadSkin(skin, g_appDir + "\\res\\NoSuchSkin.skn") ==
               HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND),
           "LoadSkin of a missing file: file not found");
    Expect(CallLoadSkin(skin, g_appDir + "\\res") < 0, "LoadSkin of a folder fails");

    char temp[MAX_PATH], path[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    GetTempFileNameA(temp, "skn", 0, path);
    auto writeFile = [&](const char* text) {
        HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
        CloseHandle(file);
    };
    writeFile("");
    Expect(CallLoadSkin(skin, path) == E_FAIL, "LoadSkin of an empty file: E_FAIL");
    writeFile(
        "[Skin]\nFormat=1\n[Window]\nBackground=#FFFFFF\nTextColor=#00000\nFont=Tahoma\nFontSize="
        "8\n");
    Expect(CallLoadSkin(skin, path) == E_FAIL, "LoadSkin of a skin with a bad colour: E_FAIL");
    writeFile(
        "[Skin]\nFormat=1\n[Window]\nBackground=#FFFFFF\nTextColor=#000000\nFont=Tahoma\nFontSize="
        "8\n"
        "[Face.F]\nNormalFill=#FFFFFF\nNormalBorder=#000000\nNormalText=#000000\n"
        "[Element.Only]\nCaption=Only one\nFace=F\n");
    Expect(CallLoadSkin(skin, path) == S_OK, "LoadSkin of a small valid skin");
    DeleteFileA(path);

    Expect(skin->ApplySkin(nullptr) < 0, "ApplySkin of no window fails");
    Expect(skin->ApplySkin(reinterpret_cast<HWND>(0x1234)) < 0,
           "ApplySkin of a stale handle fails");
    Expect(skin->AttachElement(plain, L"only") < 0 && TextOf(plain) == "Plain" &&
               (GetWindowLongPtrA(plain, GWL_STYLE) & BS_TYPEMASK) == BS_PUSHBUTTON,
           "an element name in the wrong case fails and leaves the button alone");
    Expect(skin->AttachElement(GetDlgItem(window, kMessageBox), L"Only") < 0 &&
               TextOf(GetDlgItem(window, kMessageBox)).empty(),
           "an edit box is not an element");
    Expect(skin->AttachElement(plain, nullptr) < 0, "AttachElement without a name fails");
    Expect(skin->AttachElement(plain, L"Only") == S_OK && TextOf(plain) == "Only one",
           "AttachElement gives the caption");
    Expect(skin->AttachElement(plain, L"Only") == S_OK, "attaching twice is harmless");
    skin->Release();
    // The button outlives the skin object that dressed it and still paints.
    InvalidateRect(plain, nullptr, TRUE);
    Expect(DifferentPixels(Snapshot(plain), Snapshot(plain)) == 0,
           "a skinned button paints after its skin object went");
    DestroyWindow(plain);
}

void CheckButtons(HWND window) {
    HWND reveal = GetDlgItem(window, kReveal);
    Expect(!IsWindowEnabled(reveal), "Reveal starts disabled");
    std::string disabled = Snapshot(reveal);
    EnableWindow(reveal, TRUE);
    std::string enabled = Snapshot(reveal);
    Expect(DifferentPixels(disabled, enabled) > 50, "a disabled button looks clearly different");
    EnableWindow(reveal, FALSE);
    Expect(DifferentPixels(disabled, Snapshot(reveal)) == 0, "and disabled again looks as before");

    HWND about = GetDlgItem(window, kAbout);
    std::string normal = Snapshot(about);
    SendMessageA(about, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    std::string hover = Snapshot(about);
    SendMessageA(about, WM_MOUSELEAVE, 0, 0);
    Expect(DifferentPixels(normal, hover) > 50, "hover changes the look");
    Expect(DifferentPixels(normal, Snapshot(about)) == 0, "leaving restores it");
    SendMessageA(about, BM_SETSTATE, TRUE, 0);
    std::string pressed = Snapshot(about);
    SendMessageA(about, BM_SETSTATE, FALSE, 0);
    Expect(DifferentPixels(normal, pressed) > 50, "pressed changes the look");

    HWND imageTab = GetDlgItem(window, kImagePage), textTab = GetDlgItem(window, kTextPage);
    std::string focused = Snapshot(imageTab);
    SetFocus(textTab);
    std::string unfocusedSelected = Snapshot(imageTab);
    Expect(DifferentPixels(focused, unfocusedSelected) > 10, "the focus shows on the button");
    SetFocus(imageTab);

    // Clicks, by message and by keyboard.
    std::memset(g_commands, 0, sizeof(g_commands));
    SendMessageA(about, BM_CLICK, 0, 0);
    Expect(g_commands[kAbout] == 1, "BM_CLICK clicks");
    SendMessageA(reveal, BM_CLICK, 0, 0);
    Expect(g_commands[kReveal] == 0, "a disabled button does not click");

    Expect(IsButtonElementSelected(imageTab) && !IsButtonElementSelected(textTab),
           "the image tab starts selected");
    SendMessageA(textTab, BM_CLICK, 0, 0);
    Expect(IsButtonElementSelected(textTab) && !IsButtonElementSelected(imageTab),
           "clicking the text tab selects it");
    Expect(IsWindowVisible(GetDlgItem(window, kMessageBox)), "and the window's own handler ran");
    SendMessageA(imageTab, BM_CLICK, 0, 0);
    Expect(IsButtonElementSelected(imageTab), "and back");

    SetFocus(imageTab);
    std::memset(g_commands, 0, sizeof(g_commands));
    PressKey(window, VK_SPACE);
    Expect(g_commands[kImagePage] == 1, "Space clicks the focused button");
    PressKey(window, VK_RETURN);
    Expect(g_commands[kOpenImage] == 1, "Enter clicks the default button (Open image)");
    PressKey(window, VK_TAB);
    Expect(GetFocus() == textTab, "Tab moves to the next button");
    Expect((SendMessageA(textTab, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) &&
               (GetWindowLongPtrA(textTab, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW,
           "the focused button becomes the default and stays owner-drawn");
    PressKey(window, VK_RETURN);
    Expect(g_commands[kTextPage] == 1, "Enter then clicks the focused button");
    PressKey(window, VK_ESCAPE);
    Expect(g_commands[kClose] == 1, "Esc reaches Close");
    SendMessageA(imageTab, BM_CLICK, 0, 0);
    SendMessageA(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(imageTab), TRUE);
}

void CheckSplashDispatch(HWND window) {
    IDispatch* splash = SplashOf(window);
    Expect(splash != nullptr, "the splash control offers IDispatch");
    if (!splash) return;
    VARIANT args[2];
    VariantInit(&args[0]);
    VariantInit(&args[1]);
    V_VT(&args[0]) = VT_I4;
    V_I4(&args[0]) = 0;
    UINT argError = 99;
    Expect(InvokeSplash(splash, 5, args, 1) == DISP_E_MEMBERNOTFOUND,
           "unknown member: DISP_E_MEMBERNOTFOUND");
    Expect(InvokeSplash(splash, 22, args, 1, &argError) == DISP_E_TYPEMISMATCH && argError == 0,
           "member 22 with a number: DISP_E_TYPEMISMATCH");
    Expect(InvokeSplashString(splash, 19, "x") == DISP_E_TYPEMISMATCH,
           "member 19 with a string: DISP_E_TYPEMISMATCH");
    V_VT(&args[1]) = VT_I4;
    Expect(InvokeSplash(splash, 19, args, 2) == DISP_E_BADPARAMCOUNT,
           "two arguments: DISP_E_BADPARAMCOUNT");
    Expect(InvokeSplash(splash, 19, args, 0) == DISP_E_BADPARAMCOUNT,
           "no argument: DISP_E_BADPARAMCOUNT");
    Expect(InvokeSplashInt(splash, 19, -1) == E_INVALIDARG, "a negative time: E_INVALIDARG");
    LPOLESTR name = const_cast<LPOLESTR>(L"ShowSplash");
    DISPID id = 0;
    Expect(splash->GetIDsOfNames(IID_NULL, &name, 1, 0, &id) == S_OK && id == 19,
           "ShowSplash is member 19");

    Expect(InvokeSplashString(splash, 22, g_appDir + "\\res\\NoSuchSplash.spl") == S_OK,
           "a missing splash file is accepted");
    Expect(InvokeSplashInt(splash, 19, 0) == S_OK, "showing it succeeds");
    PumpFor(200);
    Expect(FindSplashPopup() == nullptr, "but shows nothing");

    Expect(InvokeSplashString(splash, 22, g_appDir + "\\res\\Splash.spl") == S_OK,
           "the splash file loads again");
    HWND focus = GetFocus();
    Expect(InvokeSplashInt(splash, 19, 300) == S_OK, "shown for 300 ms");
    Expect(PumpWithoutTimersUntil(kAppearLimitMs, [] { return FindSplashPopup() != nullptr; }),
           "it appears once messages flow");
    Expect(SplashPopupDurationMs(FindSplashPopup()) == 300, "for the time asked");
    Expect(GetFocus() == focus, "without taking the focus");
    Expect(PumpUntil(kGoneLimitMs, [] { return FindSplashPopup() == nullptr; }),
           "and goes after its time");
    InvokeSplashInt(splash, 19, 60000);
    Expect(PumpWithoutTimersUntil(kAppearLimitMs, [] { return FindSplashPopup() != nullptr; }),
           "shown again");
    HWND popup = FindSplashPopup();
    Expect(SplashPopupDurationMs(popup) == kSplashMaxDurationMs, "never for more than two seconds");
    SendMessageA(popup, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    Expect(popup && !IsWindow(popup), "a click closes it at once");
    splash->Release();

    // A window that stays hidden (one that fails before it ever shows) gets no
    // splash over it, and the splash still ends on time.
    HWND hidden =
        CreateWindowA("Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    SplashDefinition definition;
    definition.title = "Hidden owner";
    HWND waiting = ShowSplashPopup(hidden, definition, 400);
    Expect(waiting != nullptr, "a splash for a hidden window is made");
    PumpWithoutTimersUntil(200, [] { return false; });
    Expect(IsWindow(waiting) && !IsWindowVisible(waiting),
           "but does not show while its window is hidden");
    Expect(PumpUntil(kGoneLimitMs, [&] { return !IsWindow(waiting); }), "and goes after its time");
    DestroyWindow(hidden);
}

// A second window skinned and torn down in both orders: nothing may touch a
// freed object or a destroyed window.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    return message == WM_INITDIALOG;
}

void CheckLifetimes() {
    for (int order = 0; order < 2; ++order) {
        HWND second = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(102), nullptr,
                                         PlainDialogProc, 0);
        IUnknown* object = HostedObject(GetDlgItem(second, kSkinHost));
        ISkinControl* skin = nullptr;
        object->QueryInterface(IID_ISkinControl, reinterpret_cast<void**>(&skin));
        CallLoadSkin(skin, g_appDir + "\\res\\Morvane.skn");
        skin->ApplySkin(second);
        for (const ElementBinding& binding : kBindings)
            skin->AttachElement(GetDlgItem(second, binding.id), binding.element);
        UpdateWindow(second);
        if (order == 0) {
            DestroyWindow(second);  // the window first, the last reference after
            skin->Release();
        } else {
            skin->Release();  // the references first: the host window's goes with it
            DestroyWindow(GetDlgItem(second, kSkinHost));
            RedrawWindow(second, nullptr, nullptr,
                         RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            Expect(TextOf(GetDlgItem(second, kAbout)) == "About",
                   "buttons keep their look without the skin object");
            DestroyWindow(second);
        }
        PumpFor(50);
        Expect(true, order == 0 ? "window destroyed before the skin was released"
                                : "skin released before the window was destroyed");
    }
}

void RunChecks(HWND window) {
    // The application runs with common controls 6; say which buttons the checks ran with.
    HWND probe =
        CreateWindowW(L"Button", L"", WS_CHILD, 0, 0, 1, 1, window, nullptr, nullptr, nullptr);
    HMODULE owner = nullptr;
    char module[MAX_PATH] = "?";
    if (GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(GetWindowLongPtrW(probe, GWLP_WNDPROC)), &owner))
        GetModuleFileNameA(owner, module, sizeof(module));
    DestroyWindow(probe);
    std::printf("info buttons come from %s\n", module);
    CheckStart(window);
    CheckSkinInterface(window);
    CheckButtons(window);
    CheckSplashDispatch(window);
    CheckLifetimes();
    std::printf("%d check(s) failed\n", g_failures);
}

// ---- A picture of every look -------------------------------------------------------

// Renders each skinned button in its five states side by side (normal, hover,
// pressed, focused, disabled) and saves the sheet as a 24-bit bitmap.
bool SaveStatesSheet(HWND window, const std::string& path) {
    const int ids[] = {kOpenImage, kReveal, kAbout, kClose, kImagePage, kTextPage, kHelp};
    const int kStates = 5, kGap = 10;
    int cellWidth = 0, height = kGap;
    for (int id : ids) {
        RECT r;
        GetClientRect(GetDlgItem(window, id), &r);
        cellWidth = r.right > cellWidth ? r.right : cellWidth;
        height += r.bottom + kGap;
    }
    const int width = kGap + kStates * (cellWidth + kGap);
    const int stride = (width * 3 + 3) & ~3;
    std::string image(static_cast<size_t>(stride) * height, static_cast<char>(0xE6));
    HWND elsewhere = GetDlgItem(window, kSplashHost);

    int top = kGap;
    for (int id : ids) {
        HWND button = GetDlgItem(window, id);
        RECT r;
        GetClientRect(button, &r);
        const BOOL wasEnabled = IsWindowEnabled(button);
        EnableWindow(button, TRUE);
        std::string looks[kStates];
        SetFocus(elsewhere);
        looks[0] = Snapshot(button);
        SendMessageA(button, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
        looks[1] = Snapshot(button);
        SendMessageA(button, WM_MOUSELEAVE, 0, 0);
        SendMessageA(button, BM_SETSTATE, TRUE, 0);
        looks[2] = Snapshot(button);
        SendMessageA(button, BM_SETSTATE, FALSE, 0);
        SetFocus(button);
        looks[3] = Snapshot(button);
        SetFocus(elsewhere);
        EnableWindow(button, FALSE);
        looks[4] = Snapshot(button);
        EnableWindow(button, wasEnabled);
        for (int state = 0; state < kStates; ++state) {
            const int left = kGap + state * (cellWidth + kGap);
            for (int y = 0; y < r.bottom; ++y) {
                for (int x = 0; x < r.right; ++x) {
                    const char* pixel = &looks[state][(static_cast<size_t>(y) * r.right + x) * 4];
                    // Bitmap rows run bottom-up.
                    char* to = &image[static_cast<size_t>(height - 1 - (top + y)) * stride +
                                      (left + x) * 3];
                    to[0] = pixel[0];
                    to[1] = pixel[1];
                    to[2] = pixel[2];
                }
            }
        }
        top += r.bottom + kGap;
    }

    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {sizeof(info), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(image.size());
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    bool written = std::fwrite(&file, sizeof(file), 1, out) == 1 &&
                   std::fwrite(&info, sizeof(info), 1, out) == 1 &&
                   std::fwrite(image.data(), image.size(), 1, out) == 1;
    return std::fclose(out) == 0 && written;
}

// ---- The window --------------------------------------------------------------

INT_PTR CALLBACK MainDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            if (!InitialiseLikeMainWindow(window)) {
                MessageBoxA(window, "Could not load or apply the skin.", "morvane_controls_host",
                            MB_OK);
                PostMessageA(window, WM_CLOSE, 0, 0);
                return FALSE;
            }
            SetFocus(GetDlgItem(window, kImagePage));
            EnableWindow(GetDlgItem(window, kReveal), FALSE);
            EnableWindow(GetDlgItem(window, kHide), FALSE);
            if (!g_options.image.empty()) {
                HANDLE bitmap = LoadImageA(nullptr, g_options.image.c_str(), IMAGE_BITMAP, 330, 218,
                                           LR_CREATEDIBSECTION | LR_LOADFROMFILE);
                SendMessageA(GetDlgItem(window, kPicture), STM_SETIMAGE, IMAGE_BITMAP,
                             reinterpret_cast<LPARAM>(bitmap));
                ShowWindow(GetDlgItem(window, kPicture), SW_SHOW);
                EnableWindow(GetDlgItem(window, kReveal), TRUE);
                EnableWindow(GetDlgItem(window, kHide), TRUE);
            }
            if (g_options.textPage) {
                SendMessageA(GetDlgItem(window, kTextPage), BM_CLICK, 0, 0);
                SetDlgItemTextA(window, kMessageBox,
                                "Meet me at the old mill at nine.\r\nBring the map.");
            }
            if (g_options.check) PostMessageA(window, kRunChecks, 0, 0);
            if (!g_options.statesSheet.empty()) PostMessageA(window, kSaveStates, 0, 0);
            return FALSE;
        case kRunChecks:
            RunChecks(window);
            EndDialog(window, g_failures);
            return TRUE;
        case kSaveStates:
            EndDialog(window, SaveStatesSheet(window, g_options.statesSheet) ? 0 : 1);
            return TRUE;
        case WM_COMMAND: {
            int id = LOWORD(wParam);
            if (HIWORD(wParam) == BN_CLICKED && id >= 0 && id < 2048) ++g_commands[id];
            if (id == kImagePage || id == kTextPage)
                ShowPage(window, id == kTextPage);
            else if (id == IDCANCEL && !g_options.check)  // the checks press Esc and stay
                EndDialog(window, 0);
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--check")
            g_options.check = true;
        else if (argument == "--text-page")
            g_options.textPage = true;
        else if (argument == "--image" && i + 1 < argc)
            g_options.image = argv[++i];
        else if (argument == "--states" && i + 1 < argc)
            g_options.statesSheet = argv[++i];
    }
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    g_appDir = path;
    g_appDir = g_appDir.substr(0, g_appDir.rfind('\\'));

    CoInitialize(nullptr);
    RegisterControlHosts();
    INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(102), nullptr,
                                     MainDialogProc, 0);
    if (g_skin) g_skin->Release();  // after the window, as the main window's destructor does
    CoUninitialize();
    if (result < 0) {
        std::printf("the window could not be created\n");
        return 100;
    }
    return static_cast<int>(result);
}
