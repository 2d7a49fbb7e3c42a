#include "control_container.h"

#include <ole2.h>

#include "wnd.h"

namespace {

// The application's table, once AfxEnableControlContainer has been called.
const ControlClass* g_hostedControls = nullptr;

const ControlClass* findControlClass(const char* className) {
    if (!g_hostedControls) return nullptr;
    for (const ControlClass* entry = g_hostedControls; entry->clsid; ++entry)
        if (::lstrcmpiA(entry->clsid, className) == 0) return entry;
    return nullptr;
}

const ControlClass* controlClassOf(HWND hwnd) {
    char className[64] = "";
    if (!hwnd || !::GetClassNameA(hwnd, className, sizeof className)) return nullptr;
    return findControlClass(className);
}

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE: {
            const ControlClass* entry = controlClassOf(hwnd);
            IUnknown* unknown = nullptr;
            if (!entry || FAILED(entry->create(hwnd, &unknown)) || !unknown)
                return -1;  // the window, and with it a dialog being built, fails
            ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(unknown));
            return 0;
        }
        case WM_NCDESTROY: {
            auto* unknown = reinterpret_cast<IUnknown*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
            ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, 0);
            if (unknown) unknown->Release();
            break;
        }
    }
    return ::DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace

BOOL AfxEnableControlContainer(const ControlClass* controls) {
    static BOOL result = TRUE;
    if (g_hostedControls) return controls == g_hostedControls ? result : FALSE;
    if (!controls) return FALSE;
    g_hostedControls = controls;

    // The controls may use COM services (pictures, streams). The thread stays
    // initialised for the life of the process.
    ::OleInitialize(nullptr);

    for (const ControlClass* entry = controls; entry->clsid; ++entry) {
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof wc;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = HostWindowProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        wc.lpszClassName = entry->clsid;
        if (!::RegisterClassExA(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            result = FALSE;
    }
    return result;
}

bool IsControlHostWindow(HWND hwnd) { return controlClassOf(hwnd) != nullptr; }

BOOL CWnd::CreateControl(LPCSTR clsid, LPCSTR windowName, DWORD style, const RECT& rect,
                         CWnd* parent, UINT id) {
    HWND parentHwnd = parent ? parent->m_hWnd : nullptr;
    m_hWnd = ::CreateWindowExA(0, clsid, windowName, style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parentHwnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                               ::GetModuleHandleA(nullptr), nullptr);
    return m_hWnd != nullptr;
}

IUnknown* CWnd::GetControlUnknown() const {
    if (!IsControlHostWindow(m_hWnd)) return nullptr;
    return reinterpret_cast<IUnknown*>(::GetWindowLongPtrA(m_hWnd, GWLP_USERDATA));
}
