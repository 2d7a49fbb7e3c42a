#include "com_calls.h"

#include <cstring>

#include "framework.h"
#include "resource_ids.h"
#include "skin_control.h"
#include "splash_control.h"

namespace {

template <class Function>
Function Slot(void* object, int slot) {
    return reinterpret_cast<Function>((*reinterpret_cast<void***>(object))[slot]);
}
using LoadSkinFn = HRESULT(STDMETHODCALLTYPE*)(void*, BSTR);
using ApplySkinFn = HRESULT(STDMETHODCALLTYPE*)(void*, HWND);
using AttachElementFn = HRESULT(STDMETHODCALLTYPE*)(void*, HWND, const wchar_t*);
using NoArgumentFn = HRESULT(STDMETHODCALLTYPE*)(void*);

BOOL CALLBACK FindSplashPopupStep(HWND window, LPARAM data) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof(name));
    if (lstrcmpA(name, kSplashPopupClass) == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(data) = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HRESULT CallLoadSkin(void* skin, const std::string& path) {
    std::wstring wide(path.begin(), path.end());
    BSTR text = SysAllocString(wide.c_str());
    HRESULT hr = Slot<LoadSkinFn>(skin, kSkinLoadSkinSlot)(skin, text);
    SysFreeString(text);
    return hr;
}

HRESULT CallApplySkin(void* skin, HWND window) {
    return Slot<ApplySkinFn>(skin, kSkinApplySkinSlot)(skin, window);
}

HRESULT CallAttachElement(void* skin, HWND child, const wchar_t* element) {
    return Slot<AttachElementFn>(skin, kSkinAttachElementSlot)(skin, child, element);
}

HRESULT CallSlot(void* skin, int slot) { return Slot<NoArgumentFn>(skin, slot)(skin); }

HRESULT InvokeSplash(IDispatch* splash, DISPID member, VARIANT* arguments, UINT count,
                     UINT* argError) {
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
    if (IUnknown* object = CWnd(GetDlgItem(window, IDC_SPLASH)).GetControlUnknown())
        object->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&splash));
    return splash;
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

void PressKey(HWND dialog, UINT key) {
    MSG msg = {GetFocus(), WM_KEYDOWN, key, 1, static_cast<DWORD>(GetMessageTime()), {0, 0}};
    IsDialogMessageA(dialog, &msg);
    msg.message = WM_KEYUP;
    msg.lParam = static_cast<LPARAM>(0xC0000001);
    if (!IsDialogMessageA(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

void PumpFor(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
}

void PumpWithoutTimersOnce() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
           PeekMessageA(&msg, nullptr, WM_TIMER + 1, 0xFFFF, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    Sleep(10);
}
