// The cursor probe's hook (a DLL): Windows loads it into the hooked thread's
// process and calls CursorProbeHook before each message sent to one of that
// thread's windows. It notes the messages that mark a command's work (a new
// text for the message box, a new image for the picture, a dialog starting,
// WM_NULL) with the thread's cursor at that moment.
#include "cursor_probe_shared.h"

using morvane::CursorProbeEvent;
using morvane::CursorProbeLog;

namespace {

CursorProbeLog* Log() {
    static CursorProbeLog* log = [] {
        HANDLE mapping = OpenFileMappingA(FILE_MAP_WRITE, FALSE, morvane::kCursorProbeMemory);
        return mapping ? static_cast<CursorProbeLog*>(
                             MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(CursorProbeLog)))
                       : nullptr;
    }();
    return log;
}

bool Noted(UINT message) {
    return message == WM_SETTEXT || message == STM_SETIMAGE || message == WM_INITDIALOG ||
           message == WM_NULL;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    CursorProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    CursorProbeLog* log = Log();
    if (code == HC_ACTION && call && log && Noted(call->message)) {
        const LONG at = InterlockedIncrement(&log->count) - 1;
        if (at < morvane::kCursorProbeMaxEvents) {
            const bool child = (GetWindowLongA(call->hwnd, GWL_STYLE) & WS_CHILD) != 0;
            log->events[at] = CursorProbeEvent{
                call->message, child ? GetDlgCtrlID(call->hwnd) : 0, call->hwnd,
                GetCursor() == LoadCursorA(nullptr, MAKEINTRESOURCEA(32514))};  // IDC_WAIT
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
