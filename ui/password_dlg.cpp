#include "password_dlg.h"

#include <string>

#include "byte_text.h"
#include "code_page_text.h"
#include "image_layout.h"
#include "password_dlg_ids.h"
#include "password_rules.h"

const char kMsgPasswordCharacters[] =
    "The password holds characters that the system's code page for older programs lacks: each "
    "would count as a question mark. Choose a password without them.";

namespace {

// The text of box `id`, read as UTF-16 and put into the code page without
// look-alikes; `exact` is false when some character had no place there.
CString BoxText(CWnd& dialog, int id, bool& exact) {
    LostCharacters lost;
    CString text = FromBytes(ToCodePage(WindowTextUtf16(dialog.GetDlgItem(id).m_hWnd), lost));
    exact = !lost.Any();
    return text;
}

}  // namespace

// m_nMode is left for the caller to set, as every caller does before DoModal.
CPasswordDlg::CPasswordDlg(CWnd* parent) : CDialog(IDD_PASSWORD, parent), m_nMode() {}

CPasswordDlg::~CPasswordDlg() = default;

void CPasswordDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Text(pDX, IDC_PW_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_PW_CONFIRM, m_strConfirm);
}

BEGIN_MESSAGE_MAP(CPasswordDlg, CDialog)
ON_BN_CLICKED(IDC_PW_CANCEL, OnCancel)
END_MESSAGE_MAP()

BOOL CPasswordDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // Verify mode asks once: the confirm row stays blank, the dialog keeps its size.
    int confirmRow = m_nMode == 1 ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDC_PW_CONFIRM).ShowWindow(confirmRow);
    GetDlgItem(IDC_PW_CONFIRM_LABEL).ShowWindow(confirmRow);

    GetDlgItem(IDC_PW_PASSWORD).SetFocus();
    return FALSE;  // the caret stays in the password box
}

// OK button, or Enter in either box (OK is the default button).
void CPasswordDlg::OnOK() {
    UpdateData(TRUE);
    // The boxes are read again in UTF-16: an 8-bit read would turn every
    // character the code page lacks into "?", and different passwords into
    // the same one.
    m_strPassword = BoxText(*this, IDC_PW_PASSWORD, m_bPasswordExact);
    m_strConfirm = BoxText(*this, IDC_PW_CONFIRM, m_bConfirmExact);
    if (m_nMode == 1)
        AcceptNewPassword();
    else
        VerifyPassword();
}

void CPasswordDlg::AcceptNewPassword() {
    // The characters first, then the length, then the confirmation; the first
    // rule broken is the only one reported, and both boxes keep what the user
    // typed. A confirmation that is not exact cannot equal an exact password.
    if (!m_bPasswordExact) {
        AfxMessageBox(kMsgPasswordCharacters, MB_OK, 0);
        return;
    }
    const std::string confirm = m_bConfirmExact ? ToBytes(m_strConfirm) : std::string();
    if (const char* problem = CheckNewPassword(ToBytes(m_strPassword), confirm)) {
        AfxMessageBox(problem, MB_OK, 0);
        return;
    }
    m_strToken = FromBytes(MakePasswordToken(ToBytes(m_strPassword)));
    CDialog::OnOK();
}

void CPasswordDlg::VerifyPassword() {
    // A password the code page cannot hold never matches.
    if (m_bPasswordExact && MatchPasswordToken(ToBytes(m_strPassword), ToBytes(m_strToken))) {
        CDialog::OnOK();
        return;
    }
    AfxMessageBox(kMsgInvalidPassword, MB_OK, 0);
    m_strPassword.Empty();
    UpdateData(FALSE);  // clears the password box for the next try
}

// Cancel (control 1025), Esc and the close box: no test, no member changes.
void CPasswordDlg::OnCancel() { CDialog::OnCancel(); }
