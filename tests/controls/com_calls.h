// How the controls' cases reach the controls and look at the result: calls
// by method-table position and by dispatch id, pictures of a button as it
// paints itself, the splash popup, keys through the dialog manager, and
// message pumps with time limits.
#pragma once

#include <windows.h>
// These need <windows.h> first.
#include <oleauto.h>

#include <string>

// ISkinControl's methods, called through the method table at the positions
// callers rely on (skin_control.h).
HRESULT CallLoadSkin(void* skin, const std::string& path);
HRESULT CallApplySkin(void* skin, HWND window);
HRESULT CallAttachElement(void* skin, HWND child, const wchar_t* element);
// A reserved place of the method table (no arguments).
HRESULT CallSlot(void* skin, int slot);

// IDispatch::Invoke of a method with `count` arguments (last first, as
// IDispatch takes them); `argError` receives the index of a refused argument.
HRESULT InvokeSplash(IDispatch* splash, DISPID member, VARIANT* arguments, UINT count,
                     UINT* argError = nullptr);
HRESULT InvokeSplashString(IDispatch* splash, DISPID member, const std::string& text);
HRESULT InvokeSplashInt(IDispatch* splash, DISPID member, LONG value);
// The splash control of `window` (control 1020) as IDispatch (AddRef'd), or null.
IDispatch* SplashOf(HWND window);

// The visible splash popup of this thread, or null.
HWND FindSplashPopup();

// The window's text (WM_GETTEXT).
std::string TextOf(HWND window);

// The pixels `control` paints for itself (WM_PRINTCLIENT), so that windows
// lying over it do not matter; and how many pixels two such pictures differ in
// (-1 for pictures of different sizes).
std::string Snapshot(HWND control);
int DifferentPixels(const std::string& a, const std::string& b);

// A key pressed on the focused control of `dialog`, through the dialog manager.
void PressKey(HWND dialog, UINT key);

// Pumps every message for `milliseconds`.
void PumpFor(DWORD milliseconds);
// Pumps messages until `done()` holds or `limitMs` has passed; true when it held.
template <class Condition>
bool PumpUntil(DWORD limitMs, Condition done) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start > limitMs) return false;
        PumpFor(20);
    }
}
// The same, but pumps every message except timers, so that whatever a timer
// ends cannot end before the case has seen it, however slow the machine.
void PumpWithoutTimersOnce();
template <class Condition>
bool PumpWithoutTimersUntil(DWORD limitMs, Condition done) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start > limitMs) return false;
        PumpWithoutTimersOnce();
    }
}

// Limits for things that happen by themselves: the cases also run under slow
// emulation, where a 32-bit Wine may be many times slower.
constexpr DWORD kAppearLimitMs = 15000;
constexpr DWORD kGoneLimitMs = 30000;
