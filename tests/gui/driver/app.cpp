#include "app.h"

#include "process_registry.h"
#include "test_registry.h"
#include "window_query.h"

namespace gui {
namespace {

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

bool IsMorvaneMainWindow(HWND window) {
    return IsWindowVisible(window) && IsDialogClass(window) && !Owner(window) &&
           WindowCaption(window) == "Morvane";
}

App App::Start(const std::string& exePath, const std::string& workDir) {
    std::string commandLine = "\"" + exePath + "\"";
    std::string folder = workDir.empty() ? FolderOf(exePath) : workDir;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &info)) {
        RecordFailure(__FILE__, __LINE__,
                      "cannot start " + exePath + " (error " + std::to_string(GetLastError()) + ")",
                      true);
    }
    CloseHandle(info.hThread);
    App app;
    app.process_ = info.hProcess;
    app.pid_ = info.dwProcessId;
    TrackProcess(app.process_);
    return app;
}

App::App(App&& other) noexcept : process_(other.process_), pid_(other.pid_) {
    other.process_ = nullptr;
    other.pid_ = 0;
}

App& App::operator=(App&& other) noexcept {
    if (this != &other) {
        Release();
        process_ = other.process_;
        pid_ = other.pid_;
        other.process_ = nullptr;
        other.pid_ = 0;
    }
    return *this;
}

App::~App() { Release(); }

void App::Release() {
    if (!process_) return;
    if (Running()) Kill();
    UntrackProcess(process_);
    CloseHandle(process_);
    process_ = nullptr;
}

bool App::Running() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }

std::vector<HWND> App::Windows() const { return TopLevelWindows(pid_); }

HWND App::WaitForWindow(const std::function<bool(HWND)>& match, unsigned timeoutMs,
                        const std::string& what) const {
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : Windows()) {
                if (match(window)) {
                    found = window;
                    return true;
                }
            }
            // A process that has ended will show nothing more.
            return !Running();
        },
        timeoutMs, what);
    if (!found && !Running())
        Note(what + ": the process ended (exit code " + std::to_string(ExitCode()) + ")");
    return found;
}

HWND App::MainWindow(unsigned timeoutMs) const {
    return WaitForWindow(IsMorvaneMainWindow, timeoutMs, "the main window \"Morvane\"");
}

bool App::WaitExit(unsigned timeoutMs) {
    return WaitUntil([&] { return !Running(); }, timeoutMs, "the process to end");
}

DWORD App::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    if (process_) GetExitCodeProcess(process_, &code);
    return code;
}

void App::Kill() {
    if (!Running()) return;
    TerminateProcess(process_, 1);
    WaitForSingleObject(process_, 30000);
}

}  // namespace gui
