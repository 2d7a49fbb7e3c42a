// The processes that the driver has started and that may still run. App
// adds each process it starts and removes it when it has ended; the runner
// and its watchdog end whatever a case leaves behind. Only processes in this
// list are ever terminated.
#pragma once

#include <windows.h>

namespace gui {

// Takes a duplicate of `process`, so the caller keeps its own handle.
void TrackProcess(HANDLE process);
void UntrackProcess(HANDLE process);

// Terminates every tracked process that still runs, waits until each has
// ended and clears the list. Returns how many were still running.
int EndLiveProcesses();

}  // namespace gui
