// CDialog: a modal dialog built from a dialog template resource.
//
// Binding: DoModal passes `this` as the lParam of DialogBoxParamA; the dialog
// procedure stores it in DWLP_USER on WM_INITDIALOG and from then on routes
// every message through the object's message map. Messages that arrive
// before WM_INITDIALOG (WM_SETFONT, the controls' creation) get the dialog
// manager's default processing.
//
// Teardown order, once EndDialog has been called and the modal loop ends:
//   1. the dialog manager destroys the window; the dialog gets WM_DESTROY,
//   2. the child controls are destroyed (hosted ActiveX controls release
//      their objects in their own WM_NCDESTROY),
//   3. the dialog gets WM_NCDESTROY, after its handlers run: the control
//      wrappers attached by DDX_Control are detached, DWLP_USER is cleared and
//      m_hWnd becomes null, so no later message can reach the object,
//   4. DoModal returns the EndDialog result; the object itself lives on until
//      its owner destroys it (usually a local variable going out of scope).
#pragma once

#include <windows.h>

#include <vector>

#include "wnd.h"

class CDataExchange;

// Shown when a message handler could not get the memory it needed.
extern const char kOutOfMemoryText[];

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog. Returns the EndDialog result, or -1 when the dialog
    // cannot be built (template missing, a control that cannot be created).
    virtual INT_PTR DoModal();

    // Exchanges data between the controls and the members through
    // DoDataExchange: `saveAndValidate` TRUE reads the controls, FALSE fills them.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    void EndDialog(int result) { ::EndDialog(m_hWnd, result); }
    // Makes control `id` the push button that Enter presses when the focus is
    // on a control that does not take Enter itself.
    void SetDefID(UINT id) { ::SendMessageA(m_hWnd, DM_SETDEFID, id, 0); }

    // Called by DDX_Control: `control` is detached again when the dialog's
    // window is destroyed.
    void RememberAttachedControl(CWnd* control) { m_attachedControls.push_back(control); }

protected:
    // Runs UpdateData(FALSE); TRUE lets the dialog manager set the focus.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), then EndDialog(IDOK).
    virtual void OnOK();
    // EndDialog(IDCANCEL). Esc and the close box arrive here too.
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* /*pDX*/) {}
    // A handler ran out of memory: its message is treated as handled and the
    // dialog goes on. Shows kOutOfMemoryText.
    virtual void OnOutOfMemory();

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT m_nIDTemplate;  // the dialog template resource
    CWnd* m_pParentWnd;  // null: the application's main window owns the dialog

    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL HandleInitDialog();
    void HandleNcDestroy();

    std::vector<CWnd*> m_attachedControls;

    // Set while Default() hands a message to DefDlgProcA, which first offers
    // it to DialogProc again; that one nested offer must go unhandled.
    bool m_defaulting = false;
    CurrentMessage m_defaultMessage = {0, 0, 0};
};
