// Polling with a time limit: the only way the driver waits for the program.
// A condition is checked every 25 ms until it holds or the time is up; no
// fixed sleeps, so a fast machine runs fast and a slow one still passes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace gui {

// Default time limits, in milliseconds, before scaling.
constexpr unsigned kStartTimeoutMs = 30000;  // a new process shows its main window
constexpr unsigned kUiTimeoutMs = 10000;     // a window reacts to a click or a key
constexpr unsigned kExitTimeoutMs = 15000;   // a closed program's process ends

// Every time limit is multiplied by this factor (--time-scale, for slow machines).
void SetTimeScale(double factor);
unsigned Scaled(unsigned ms);

// Polls `done` until it returns true or `timeoutMs` (scaled) has passed.
// Returns whether it became true; on a timeout a note naming `what` is added
// to the case's report. Ends the case (a failure) when the case's own time
// limit passes first.
bool WaitUntil(const std::function<bool()>& done, unsigned timeoutMs, const std::string& what);

// Sends WM_NULL to `window` and waits for the answer: once it comes back, the
// window's thread has finished whatever it was doing and is waiting for
// messages again (in its own loop or in a modal window it has opened since).
bool Settle(HWND window);

// Polls `happened` for the whole of `windowMs` (scaled); returns true when it
// never held. For "nothing happens" checks, e.g. no message box appears.
bool StaysFalse(const std::function<bool()>& happened, unsigned windowMs, const std::string& what);

}  // namespace gui
