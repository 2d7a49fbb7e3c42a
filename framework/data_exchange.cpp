#include "data_exchange.h"

#include "dialog.h"

void DDX_Text(CDataExchange* pDX, int id, CString& value) {
    CWnd control = pDX->m_pDlgWnd->GetDlgItem(id);
    if (pDX->m_bSaveAndValidate)
        control.GetWindowText(value);
    else
        control.SetWindowText(value);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    if (control.m_hWnd) return;
    HWND child = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, id);
    if (!child) return;
    control.Attach(child);
    pDX->m_pDlgWnd->RememberAttachedControl(&control);
}
