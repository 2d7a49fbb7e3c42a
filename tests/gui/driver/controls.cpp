#include "controls.h"

#include <vector>

#include "test_registry.h"
#include "wait.h"

namespace gui {
namespace {

constexpr UINT kSendTimeoutMs = 5000;

bool SendWithLimit(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result) {
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                               Scaled(kSendTimeoutMs), result ? result : &ignored) != 0;
}

}  // namespace

HWND Control(HWND dialog, int id) { return GetDlgItem(dialog, id); }

bool Click(HWND dialog, int id) {
    HWND button = Control(dialog, id);
    if (!button) return false;
    return PostMessageA(button, BM_CLICK, 0, 0) != 0;
}

bool PostCommand(HWND dialog, int id) {
    HWND control = Control(dialog, id);
    return PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(control)) != 0;
}

bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return PostMessageA(window, message, wParam, lParam) != 0;
}

bool SetText(HWND dialog, int id, const std::string& text) {
    HWND control = Control(dialog, id);
    if (!control) return false;
    DWORD_PTR result = 0;
    return SendWithLimit(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), &result) &&
           result != 0;
}

std::string GetWindowTextOf(HWND window) {
    if (!window) return "";
    DWORD_PTR length = 0;
    if (!SendWithLimit(window, WM_GETTEXTLENGTH, 0, 0, &length)) {
        Note("WM_GETTEXTLENGTH got no answer");
        return "";
    }
    std::vector<char> buffer(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendWithLimit(window, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                       &copied)) {
        Note("WM_GETTEXT got no answer");
        return "";
    }
    return std::string(buffer.data(), copied <= length ? copied : length);
}

std::string GetText(HWND dialog, int id) { return GetWindowTextOf(Control(dialog, id)); }

bool SetTextUtf16(HWND dialog, int id, const std::wstring& text) {
    HWND control = Control(dialog, id);
    DWORD_PTR result = 0;
    return control &&
           SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                               SMTO_ABORTIFHUNG | SMTO_BLOCK, Scaled(kSendTimeoutMs), &result) &&
           result != 0;
}

std::wstring GetTextUtf16(HWND dialog, int id) {
    HWND control = Control(dialog, id);
    DWORD_PTR length = 0;
    if (!control ||
        !SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                             Scaled(kSendTimeoutMs), &length)) {
        Note("WM_GETTEXTLENGTH got no answer");
        return L"";
    }
    std::vector<wchar_t> buffer(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(control, WM_GETTEXT, buffer.size(),
                             reinterpret_cast<LPARAM>(buffer.data()), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                             Scaled(kSendTimeoutMs), &copied)) {
        Note("WM_GETTEXT got no answer");
        return L"";
    }
    return std::wstring(buffer.data(), copied <= length ? copied : length);
}

bool IsVisible(HWND dialog, int id) {
    HWND control = Control(dialog, id);
    return control && (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool IsEnabled(HWND dialog, int id) {
    HWND control = Control(dialog, id);
    return control && IsWindowEnabled(control);
}

HWND FocusedWindow(HWND window) {
    DWORD thread = GetWindowThreadProcessId(window, nullptr);
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!thread || !GetGUIThreadInfo(thread, &info)) return nullptr;
    return info.hwndFocus;
}

int FocusedControlId(HWND dialog) {
    HWND focus = FocusedWindow(dialog);
    if (!focus) return 0;
    // A focused window inside a control (an edit inside a combo box) counts
    // as its direct child of the dialog.
    while (focus && GetParent(focus) && GetParent(focus) != dialog) focus = GetParent(focus);
    return focus && GetParent(focus) == dialog ? GetDlgCtrlID(focus) : 0;
}

bool FocusControl(HWND dialog, int id) {
    HWND control = Control(dialog, id);
    if (!control) return false;
    PostMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
    return WaitUntil([&] { return FocusedControlId(dialog) == id; }, kUiTimeoutMs,
                     "the focus on control " + std::to_string(id));
}

}  // namespace gui
