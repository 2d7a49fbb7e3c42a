// For one case, notes which cursor Morvane's window thread shows at the
// moments that mark a command's work (see cursor_probe_shared.h): a hook on
// that thread loads morvane_cursor_probe.dll (beside the driver) into
// Morvane.exe. What the thread does is not changed.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "cursor_probe_shared.h"

namespace morvane {

class CursorProbe {
public:
    // Hooks the thread of `window`. Problem() is empty when it worked.
    explicit CursorProbe(HWND window);
    ~CursorProbe();
    CursorProbe(const CursorProbe&) = delete;
    CursorProbe& operator=(const CursorProbe&) = delete;

    const std::string& Problem() const { return problem_; }
    // The events noted so far, oldest first.
    std::vector<CursorProbeEvent> Events() const;
    // The events of `message` to a control with id `controlId`.
    std::vector<CursorProbeEvent> Events(UINT message, int controlId) const;

private:
    std::string problem_;
    HANDLE mapping_ = nullptr;
    CursorProbeLog* log_ = nullptr;
    HMODULE module_ = nullptr;
    HHOOK hook_ = nullptr;
};

}  // namespace morvane
