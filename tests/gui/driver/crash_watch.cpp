#include "crash_watch.h"

// tlhelp32.h builds on the types of windows.h.
#include <tlhelp32.h>

#include <exception>
#include <vector>

#include "test_registry.h"
#include "wait.h"
#include "window_query.h"

namespace gui {
namespace {

std::string LowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// EnumWindows callback: adds a window of Wine's crash dialog to the text at `signs`.
BOOL CALLBACK NoteCrashWindow(HWND window, LPARAM signs) {
    const std::string caption = WindowCaption(window);
    if (caption.find("Program Error") != std::string::npos ||
        LowerCase(caption).find("winedbg") != std::string::npos)
        *reinterpret_cast<std::string*>(signs) += "a window \"" + caption + "\"; ";
    return TRUE;
}

// The ids of the Wine debuggers (winedbg.exe) that process `parent` started:
// Wine starts one from a process that meets an unhandled exception.
std::vector<DWORD> DebuggersStartedBy(DWORD parent) {
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot, &entry); more;
         more = Process32Next(snapshot, &entry)) {
        if (entry.th32ParentProcessID == parent && LowerCase(entry.szExeFile) == "winedbg.exe")
            ids.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return ids;
}

}  // namespace

std::string CrashSigns(DWORD pid) {
    std::string signs;
    if (!DebuggersStartedBy(pid).empty()) signs += "Morvane.exe started winedbg.exe; ";
    EnumWindows(NoteCrashWindow, reinterpret_cast<LPARAM>(&signs));
    return signs;
}

CrashWatch::CrashWatch(DWORD pid) : pid_(pid), exceptions_(std::uncaught_exceptions()) {}

CrashWatch::~CrashWatch() {
    if (std::uncaught_exceptions() > exceptions_) {
        const DWORD until = GetTickCount() + Scaled(3000);
        while (DebuggersStartedBy(pid_).empty() && static_cast<LONG>(until - GetTickCount()) > 0)
            Sleep(50);  // in a destructor: WaitUntil would throw at the case's limit
    }
    const std::string signs = CrashSigns(pid_);
    if (!signs.empty()) RecordFailure(__FILE__, __LINE__, "Morvane.exe crashed: " + signs, false);
    for (DWORD id : DebuggersStartedBy(pid_)) {
        if (HANDLE debugger = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
            TerminateProcess(debugger, 1);
            WaitForSingleObject(debugger, 5000);
            CloseHandle(debugger);
        }
    }
}

}  // namespace gui
