#include "input.h"

#include <vector>

#include "controls.h"
#include "wait.h"

namespace gui {
namespace {

INPUT KeyInput(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

bool Send(std::vector<INPUT>& inputs) {
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
}

}  // namespace

bool BringToFront(HWND window) {
    HWND top = GetAncestor(window, GA_ROOT);
    if (!top) return false;
    if (GetForegroundWindow() == top) return true;
    SetForegroundWindow(top);
    return WaitUntil(
        [&] {
            if (GetForegroundWindow() == top) return true;
            SetForegroundWindow(top);
            return false;
        },
        kUiTimeoutMs, "the window to become the foreground window");
}

bool PressKey(HWND window, WORD vk) { return PressChord(window, {vk}); }

bool PressChord(HWND window, std::initializer_list<WORD> keys) {
    if (!BringToFront(window)) return false;
    std::vector<INPUT> inputs;
    for (WORD vk : keys) inputs.push_back(KeyInput(vk, false));
    for (auto it = keys.end(); it != keys.begin();) inputs.push_back(KeyInput(*--it, true));
    return Send(inputs);
}

bool TypeText(HWND window, const std::string& text) {
    if (!BringToFront(window)) return false;
    std::vector<INPUT> inputs;
    for (unsigned char c : text) {
        for (bool up : {false, true}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
            inputs.push_back(input);
        }
    }
    return inputs.empty() || Send(inputs);
}

bool PostKey(HWND window, WORD vk) {
    HWND target = FocusedWindow(window);
    if (!target) target = window;
    UINT scan = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
    LPARAM up = down | (1u << 30) | (1u << 31);
    return PostMessageA(target, WM_KEYDOWN, vk, down) && PostMessageA(target, WM_KEYUP, vk, up);
}

bool MouseClick(HWND dialog, int id) {
    HWND control = Control(dialog, id);
    if (!control || !BringToFront(dialog)) return false;
    RECT rect{};
    GetWindowRect(control, &rect);
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    std::vector<INPUT> inputs(3);
    for (INPUT& input : inputs) {
        input.type = INPUT_MOUSE;
        input.mi.dx = static_cast<LONG>((x * 65536LL + width / 2) / width);
        input.mi.dy = static_cast<LONG>((y * 65536LL + height / 2) / height);
    }
    inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
    inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
    return Send(inputs);
}

}  // namespace gui
