#include "wnd.h"

#include "win_app.h"

HWND CWnd::Detach() {
    HWND old = m_hWnd;
    m_hWnd = nullptr;
    return old;
}

void CWnd::GetWindowText(CString& text) const {
    int length = ::GetWindowTextLengthA(m_hWnd);
    int copied = ::GetWindowTextA(m_hWnd, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer(copied > 0 ? copied : 0);
}

int CWnd::MessageBox(LPCSTR text, LPCSTR caption, UINT type) {
    return ::MessageBoxA(m_hWnd, text, caption ? caption : AfxGetAppTitle(), type);
}

void CWnd::CenterWindow() {
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    RECT workArea;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0);

    RECT centreOn = workArea;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) ::GetWindowRect(owner, &centreOn);

    LONG width = window.right - window.left;
    LONG height = window.bottom - window.top;
    LONG x = centreOn.left + (centreOn.right - centreOn.left - width) / 2;
    LONG y = centreOn.top + (centreOn.bottom - centreOn.top - height) / 2;
    // Keep the whole window (or at least its top-left corner) on the screen.
    if (x + width > workArea.right) x = workArea.right - width;
    if (y + height > workArea.bottom) y = workArea.bottom - height;
    if (x < workArea.left) x = workArea.left;
    if (y < workArea.top) y = workArea.top;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CWnd::Default() {
    return DefWindowProc(m_currentMessage.message, m_currentMessage.wParam,
                         m_currentMessage.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

const MessageMap* CWnd::GetThisMessageMap() {
    static const MessageMapEntry entries[] = {MORVANE_MAP_END_ENTRY};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

namespace {

const MessageMapEntry* findEntry(const MessageMap* map, UINT message, WPARAM wParam) {
    for (; map; map = map->getBaseMap ? map->getBaseMap() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->signature != SigEnd; ++entry) {
            if (entry->message != message) continue;
            if (message != WM_COMMAND ||
                (entry->code == HIWORD(wParam) && entry->id == LOWORD(wParam)))
                return entry;
        }
    }
    return nullptr;
}

}  // namespace

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const MessageMapEntry* entry = findEntry(GetMessageMap(), message, wParam);
    if (!entry) return FALSE;

    // Remember the message for Default(); restore afterwards, since handlers
    // may run nested modal loops that dispatch other messages.
    CurrentMessage saved = m_currentMessage;
    m_currentMessage = {message, wParam, lParam};
    *result = 0;
    switch (entry->signature) {
        case SigVoid:
            (this->*entry->handler.onVoid)();
            break;
        case SigSysCommand:
            (this->*entry->handler.onSysCommand)(static_cast<UINT>(wParam), lParam);
            break;
        case SigQueryIcon:
            *result = reinterpret_cast<LRESULT>((this->*entry->handler.onQueryIcon)());
            break;
        case SigHelpInfo:
            *result = (this->*entry->handler.onHelpInfo)(reinterpret_cast<HELPINFO*>(lParam));
            break;
        case SigEnd:
            break;
    }
    m_currentMessage = saved;
    return TRUE;
}
