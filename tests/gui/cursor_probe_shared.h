// What the cursor probe (cursor_probe_hook.cpp, a DLL that a hook loads into
// Morvane.exe) and the driver (cursor_probe.h) share: a named block of memory
// where the hook notes, for some messages Morvane's thread handles, whether
// the wait cursor was showing at that moment.
#pragma once

#include <windows.h>

namespace morvane {

constexpr const char* kCursorProbeMemory = "MorvaneTestsCursorProbe";
constexpr LONG kCursorProbeMaxEvents = 256;

struct CursorProbeEvent {
    UINT message;
    int controlId;  // of the window the message went to (0 for a top-level one)
    HWND window;
    BOOL waiting;  // the thread's cursor was the system's wait cursor
};

struct CursorProbeLog {
    volatile LONG count;  // events noted; those past kCursorProbeMaxEvents are dropped
    CursorProbeEvent events[kCursorProbeMaxEvents];
};

}  // namespace morvane
