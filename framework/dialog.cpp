#include "dialog.h"

#include <new>

#include "data_exchange.h"
#include "win_app.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

const char kOutOfMemoryText[] = "Not enough memory to finish this command.";

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

INT_PTR CDialog::DoModal() {
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : AfxGetSafeOwner();
    return ::DialogBoxParamA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(m_nIDTemplate), owner,
                             DialogProc, reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnOutOfMemory() { AfxMessageBox(kOutOfMemoryText, MB_OK | MB_ICONSTOP); }

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    bool savedFlag = m_defaulting;
    CurrentMessage savedMessage = m_defaultMessage;
    m_defaulting = true;
    m_defaultMessage = {message, wParam, lParam};
    LRESULT result = ::DefDlgProcA(m_hWnd, message, wParam, lParam);
    m_defaulting = savedFlag;
    m_defaultMessage = savedMessage;
    return result;
}

BOOL CDialog::HandleInitDialog() {
    RECT before;
    GetWindowRect(&before);
    BOOL result = OnInitDialog();
    // A dialog that OnInitDialog did not move is centred over its owner (or
    // the screen), so templates can leave their position at 0, 0.
    RECT after;
    if (::IsWindow(m_hWnd)) {
        GetWindowRect(&after);
        if (after.left == before.left && after.top == before.top &&
            !(::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_CHILD))
            CenterWindow();
    }
    return result;
}

void CDialog::HandleNcDestroy() {
    for (CWnd* control : m_attachedControls) control->Detach();
    m_attachedControls.clear();
    ::SetWindowLongPtrA(m_hWnd, DWLP_USER, 0);
    m_hWnd = nullptr;
}

namespace {

// Messages whose result a dialog procedure returns directly instead of
// through DWLP_MSGRESULT.
bool returnsResultDirectly(UINT message) {
    switch (message) {
        case WM_CHARTOITEM:
        case WM_COMPAREITEM:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_INITDIALOG:
        case WM_QUERYDRAGICON:
        case WM_VKEYTOITEM:
            return true;
        default:
            return false;
    }
}

}  // namespace

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        dialog->m_hWnd = hwnd;
        ::SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
        return dialog->HandleInitDialog();
    }

    auto* dialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    if (!dialog) return FALSE;

    if (dialog->m_defaulting && message == dialog->m_defaultMessage.message &&
        wParam == dialog->m_defaultMessage.wParam && lParam == dialog->m_defaultMessage.lParam) {
        dialog->m_defaulting = false;  // the nested offer from Default(): not ours
        return FALSE;
    }

    LRESULT result = 0;
    BOOL handled = FALSE;
    // No exception may unwind through the platform's frames that called us:
    // a copy of a very long text that finds no memory ends here, not the
    // process.
    try {
        handled = dialog->OnWndMsg(message, wParam, lParam, &result);
    } catch (const std::bad_alloc&) {
        result = 0;
        handled = TRUE;
        dialog->OnOutOfMemory();
    }
    if (message == WM_NCDESTROY) dialog->HandleNcDestroy();
    if (!handled) return FALSE;
    if (returnsResultDirectly(message)) return static_cast<INT_PTR>(result);
    ::SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}
