#include "wait.h"

#include <windows.h>

#include "test_registry.h"

namespace gui {
namespace {

double g_scale = 1.0;
constexpr DWORD kPollMs = 25;

void CheckCaseLimit(const std::string& what) {
    if (CaseTimeLeftMs() == 0) {
        RecordFailure(__FILE__, __LINE__, "the case's time limit passed while waiting for: " + what,
                      true);
    }
}

}  // namespace

void SetTimeScale(double factor) { g_scale = factor > 0 ? factor : 1.0; }

unsigned Scaled(unsigned ms) { return static_cast<unsigned>(ms * g_scale); }

bool WaitUntil(const std::function<bool()>& done, unsigned timeoutMs, const std::string& what) {
    const DWORD start = GetTickCount();
    const DWORD limit = Scaled(timeoutMs);
    for (;;) {
        if (done()) return true;
        if (GetTickCount() - start >= limit) {
            Note("waited " + std::to_string(limit) + " ms in vain for: " + what);
            return false;
        }
        CheckCaseLimit(what);
        Sleep(kPollMs);
    }
}

bool StaysFalse(const std::function<bool()>& happened, unsigned windowMs, const std::string& what) {
    const DWORD start = GetTickCount();
    const DWORD limit = Scaled(windowMs);
    for (;;) {
        if (happened()) {
            Note("happened within " + std::to_string(GetTickCount() - start) + " ms: " + what);
            return false;
        }
        if (GetTickCount() - start >= limit) return true;
        CheckCaseLimit(what);
        Sleep(kPollMs);
    }
}

bool Settle(HWND window) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, Scaled(kUiTimeoutMs), &ignored) !=
           0;
}

}  // namespace gui
