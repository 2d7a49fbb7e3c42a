#include "app.h"

#include "files.h"
#include "process_registry.h"
#include "test_registry.h"
#include "window_query.h"

namespace gui {
namespace {

HANDLE InheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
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

ProgramResult RunProgram(const std::string& commandLine, const std::string& scratchFolder,
                         unsigned timeoutMs) {
    ProgramResult result;
    const std::string outPath = JoinPath(scratchFolder, "program-stdout.bin");
    const std::string errPath = JoinPath(scratchFolder, "program-stderr.txt");
    HANDLE out = InheritableFile(outPath);
    HANDLE err = InheritableFile(errPath);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE in = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            OPEN_EXISTING, 0, nullptr);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                  nullptr, nullptr, &startup, &process);
    CloseHandle(out);
    CloseHandle(err);
    if (in != INVALID_HANDLE_VALUE) CloseHandle(in);
    if (!started) return result;

    TrackProcess(process.hProcess);
    result.finished =
        WaitUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; },
                  timeoutMs, "the program to end: " + commandLine);
    if (result.finished) {
        GetExitCodeProcess(process.hProcess, &result.exitCode);
        UntrackProcess(process.hProcess);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    result.output = ReadWholeFile(outPath);
    result.errors = ReadWholeFile(errPath);
    return result;
}

}  // namespace gui
