// Signs that the program under test crashed under Wine: a debugger
// (winedbg.exe) it started, or Wine's "Program Error" dialog on the screen.
#pragma once

#include <windows.h>

#include <string>

namespace gui {

// What shows that process `pid` crashed; empty when nothing does.
std::string CrashSigns(DWORD pid);

// Watches one run of Morvane for the whole case. When the case ends early
// (a step failed, as it does when the program crashed), it waits a little
// for Wine's debugger, reports it as a crash, and ends it: the debugger
// inherits the driver's console and would hold the run open for good.
class CrashWatch {
public:
    explicit CrashWatch(DWORD pid);
    CrashWatch(const CrashWatch&) = delete;
    CrashWatch& operator=(const CrashWatch&) = delete;
    ~CrashWatch();

private:
    DWORD pid_;
    int exceptions_;
};

}  // namespace gui
