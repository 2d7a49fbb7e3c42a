// CWnd: a thin, non-owning wrapper of a window handle. Copying a CWnd copies
// the handle only; destroying one never destroys the window. Windows that
// handle messages (dialogs) derive from it and declare a message map.
#pragma once

#include <windows.h>
// (needs windows.h first)
#include <ole2.h>

#include "cstring.h"
#include "message_map.h"

// Parameter-type strings of InvokeHelper; one byte per argument.
#define VTS_I4 "\x03"    // LONG
#define VTS_BSTR "\x08"  // LPCSTR, passed to the control as a new BSTR

class CWnd {
public:
    CWnd() = default;
    explicit CWnd(HWND hWnd) : m_hWnd(hWnd) {}
    virtual ~CWnd() = default;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    void Attach(HWND hWnd) { m_hWnd = hWnd; }
    HWND Detach();

    // The child control `id`, as a wrapper of its own (no lasting object, nothing
    // to free); its m_hWnd is null when there is no such control.
    CWnd GetDlgItem(int id) const { return CWnd(::GetDlgItem(m_hWnd, id)); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

    BOOL ShowWindow(int showCommand) { return ::ShowWindow(m_hWnd, showCommand); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    HWND SetFocus() { return ::SetFocus(m_hWnd); }
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    HMENU GetSystemMenu(BOOL revert) const { return ::GetSystemMenu(m_hWnd, revert); }

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::PostMessageA(m_hWnd, message, wParam, lParam);
    }

    void SetWindowText(LPCSTR text) { ::SetWindowTextA(m_hWnd, text); }
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

    // A message box owned by this window; a null caption means the
    // application title.
    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

    // Centres the window over its owner, or over the screen's work area when
    // it has no visible owner.
    void CenterWindow();

    // --- ActiveX control hosting (control_container.cpp) ---

    // Creates a hosted control of class `clsid` ("{...}", registered by
    // AfxEnableControlContainer) as child `id` of `parent` and attaches to it.
    BOOL CreateControl(LPCSTR clsid, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                       UINT id);
    // The hosted control's IUnknown (not AddRef'd; valid while the window
    // lives), or null when this window hosts no control.
    IUnknown* GetControlUnknown() const;
    // Calls member `dispid` of the hosted control's IDispatch. `paramInfo` is
    // a string of VTS_ codes, one per variadic argument. `vtRet` is VT_EMPTY
    // (no result; pvRet may be null) or VT_I4 (pvRet points to a LONG).
    // Returns the HRESULT; nothing is thrown.
    HRESULT InvokeHelper(DISPID dispid, WORD flags, VARTYPE vtRet, void* pvRet,
                         const BYTE* paramInfo, ...);

protected:
    // The message being dispatched, for Default().
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    // Default processing of the message being handled right now.
    LRESULT Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Looks `message` up in the message maps, most derived first, and calls the
    // handler. FALSE when no entry matches.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

    CurrentMessage m_currentMessage = {0, 0, 0};
};
