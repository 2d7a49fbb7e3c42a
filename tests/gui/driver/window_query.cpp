#include "window_query.h"

namespace gui {
namespace {

struct EnumTopLevel {
    DWORD pid;
    std::vector<HWND>* found;
};

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM param) {
    auto* query = reinterpret_cast<EnumTopLevel*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == query->pid) query->found->push_back(window);
    return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD pid) {
    std::vector<HWND> found;
    EnumTopLevel query{pid, &found};
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&query));
    return found;
}

std::string ClassName(HWND window) {
    char name[256] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string WindowCaption(HWND window) {
    char text[1024] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

HWND Owner(HWND window) { return GetWindow(window, GW_OWNER); }

bool IsDialogClass(HWND window) { return ClassName(window) == "#32770"; }

std::vector<HWND> Children(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    return children;
}

int CountChildrenWithId(HWND parent, int id) {
    int count = 0;
    for (HWND child : Children(parent)) {
        if (GetDlgCtrlID(child) == id) ++count;
    }
    return count;
}

RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace gui
