// One run of the program under test, started by the driver (and console
// programs run to their end). Each case starts
// its own; the object ends the process when it goes out of scope if the case
// has not closed it (so a failed case leaves nothing behind), and the runner
// ends whatever is left after every case.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "wait.h"

namespace gui {

class App {
public:
    // Starts `exePath` with the working directory `workDir` (the executable's
    // folder when empty). A process that cannot be started fails the case.
    static App Start(const std::string& exePath, const std::string& workDir = "");

    App(App&& other) noexcept;
    App& operator=(App&& other) noexcept;
    App(const App&) = delete;
    App& operator=(const App&) = delete;
    ~App();

    DWORD Pid() const { return pid_; }
    bool Running() const;

    // The main window: the visible top-level "#32770" window of this process
    // with the caption "Morvane" and no owner. Null when it does not appear
    // within `timeoutMs`.
    HWND MainWindow(unsigned timeoutMs = kStartTimeoutMs) const;

    // Top-level windows of this process, topmost first.
    std::vector<HWND> Windows() const;
    // The first top-level window for which `match` holds, waiting up to
    // `timeoutMs`; null when none appears.
    HWND WaitForWindow(const std::function<bool(HWND)>& match, unsigned timeoutMs,
                       const std::string& what) const;

    // Waits until the process has ended; false when it still runs.
    bool WaitExit(unsigned timeoutMs = kExitTimeoutMs);
    DWORD ExitCode() const;

    // Ends the process at once (only this process, which the driver started).
    void Kill();

private:
    App() = default;
    void Release();

    HANDLE process_ = nullptr;
    DWORD pid_ = 0;
};

// The main window of Morvane among a process's windows (see App::MainWindow).
bool IsMorvaneMainWindow(HWND window);

struct ProgramResult {
    bool finished = false;  // started and ended within the time limit
    DWORD exitCode = 0;
    std::string output;  // what it wrote to its standard output, byte for byte
    std::string errors;  // what it wrote to its standard error
};

// Runs a console program to its end: `commandLine` (program path quoted as
// needed) with its standard output and error captured in files of
// `scratchFolder`, standard input empty.
ProgramResult RunProgram(const std::string& commandLine, const std::string& scratchFolder,
                         unsigned timeoutMs);

}  // namespace gui
