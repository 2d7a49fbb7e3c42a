// The splash card: a small topmost popup that never takes the focus and
// closes itself after its time, or at the first click on it.
#pragma once

#include <windows.h>

#include "splash_model.h"

// Shows `splash` for `durationMs` milliseconds (at most the splash maximum),
// centred over `owner` when it has a usable place on a screen, otherwise on
// the screen. Returns the popup, or nullptr when it could not be created.
HWND ShowSplashPopup(HWND owner, const SplashDefinition& splash, int durationMs);

// True when `window` is a splash popup of this thread.
bool IsSplashPopup(HWND window);
