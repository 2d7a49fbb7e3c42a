#include "cursor_probe.h"

#include "driver/driver.h"

namespace morvane {
namespace {

// The probe's DLL lies beside the driver.
std::string DriverFolder() {
    char path[MAX_PATH * 2] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    return gui::FolderOf(path);
}

}  // namespace

CursorProbe::CursorProbe(HWND window) {
    mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                  sizeof(CursorProbeLog), kCursorProbeMemory);
    if (mapping_)
        log_ = static_cast<CursorProbeLog*>(
            MapViewOfFile(mapping_, FILE_MAP_WRITE, 0, 0, sizeof(CursorProbeLog)));
    if (!log_) {
        problem_ = "no shared memory for the cursor probe";
        return;
    }
    log_->count = 0;
    const std::string dll = gui::JoinPath(DriverFolder(), "morvane_cursor_probe.dll");
    module_ = LoadLibraryA(dll.c_str());
    FARPROC hook = module_ ? GetProcAddress(module_, "CursorProbeHook") : nullptr;
    if (!hook) {
        problem_ = "cannot load " + dll;
        return;
    }
    hook_ =
        SetWindowsHookExA(WH_CALLWNDPROC, reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(hook)),
                          module_, GetWindowThreadProcessId(window, nullptr));
    if (!hook_) problem_ = "cannot hook the window's thread";
}

CursorProbe::~CursorProbe() {
    if (hook_) UnhookWindowsHookEx(hook_);
    if (module_) FreeLibrary(module_);
    if (log_) UnmapViewOfFile(log_);
    if (mapping_) CloseHandle(mapping_);
}

std::vector<CursorProbeEvent> CursorProbe::Events() const {
    std::vector<CursorProbeEvent> events;
    if (!log_) return events;
    const LONG count = log_->count < kCursorProbeMaxEvents ? log_->count : kCursorProbeMaxEvents;
    events.assign(log_->events, log_->events + count);
    return events;
}

std::vector<CursorProbeEvent> CursorProbe::Events(UINT message, int controlId) const {
    std::vector<CursorProbeEvent> matching;
    for (const CursorProbeEvent& event : Events())
        if (event.message == message && event.controlId == controlId) matching.push_back(event);
    return matching;
}

}  // namespace morvane
