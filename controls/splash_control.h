// The splash control: a dispatch interface with two members, and a small
// emblem painted in its host window.
//
//   member 22, LoadSplash(BSTR path): reads the splash file. A missing or
//       malformed file is not an error: the control then has no splash to
//       show, and says nothing. Succeeds for every string argument.
//   member 19, ShowSplash(long displayMs): shows the loaded splash over the
//       window that holds the control, as soon as that window's message loop
//       runs and the window is visible, without taking the focus or blocking
//       anything; it closes by itself, or at a click. Its time counts from
//       the call: 0 means the time the splash file names, a positive value
//       that many milliseconds; never more than 2000 ms. A window that stays
//       hidden all that time (one that fails before it shows) gets no splash.
//       A negative value answers E_INVALIDARG. Without a loaded splash it
//       does nothing. Clicking the emblem, or Space on it, shows it again.
// Other member ids answer DISP_E_MEMBERNOTFOUND; an argument of another type
// DISP_E_TYPEMISMATCH; a wrong argument count DISP_E_BADPARAMCOUNT.
//
// The popup is a window of class "MorvaneSplash" whose title is the splash
// title.
#pragma once

#include <windows.h>
// These need <windows.h> first.
#include <unknwn.h>

// The splash control's class, as dialog templates name its host window.
#define CLSID_STRING_SPLASH "{6241AF3F-2B41-41AD-A268-68CD710D34C2}"

constexpr DISPID kDispidLoadSplash = 22;
constexpr DISPID kDispidShowSplash = 19;

constexpr const char* kSplashPopupClass = "MorvaneSplash";

HRESULT CreateSplashControl(HWND host, IUnknown** out);
