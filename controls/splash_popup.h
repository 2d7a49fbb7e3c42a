// The splash card: a small topmost popup that never takes the focus and
// closes itself after its time, or at the first click on it.
#pragma once

#include <windows.h>

#include "splash_model.h"

// Shows `splash` for `durationMs` milliseconds (at most the splash maximum),
// counted from now. The popup appears as soon as this thread's message loop
// runs and `owner` (if any) is visible, centred over the owner when it lies on
// a screen, otherwise on the owner's screen; an owner that stays hidden for
// the whole time means no splash at all. Returns the popup, or nullptr when
// it could not be made.
HWND ShowSplashPopup(HWND owner, const SplashDefinition& splash, int durationMs);

// How long the splash popup `window` stays up in all, or -1 when `window` is
// not a splash popup of this thread.
int SplashPopupDurationMs(HWND window);

// True when `window` is a splash popup of this thread.
bool IsSplashPopup(HWND window);
