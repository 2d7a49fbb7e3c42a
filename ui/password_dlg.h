// CPasswordDlg: the small modal dialog that asks for a password (template 129).
//
//   m_nMode == 1  new password: typed twice, 8 to 16 bytes, both equal; on OK
//                 m_strToken receives the password token.
//   otherwise     verify: the caller puts the token read from the image into
//                 m_strToken; OK closes the dialog only for a password whose
//                 token matches it, and the user may try again without limit.
#pragma once

#include "framework.h"

class CPasswordDlg : public CDialog {
public:
    explicit CPasswordDlg(CWnd* parent = nullptr);
    ~CPasswordDlg() override;

    BYTE m_nMode;           // set by the caller before DoModal
    CString m_strToken;     // in: the stored token (verify); out: the new token
    CButton m_btnOK;        // control 1 (IDOK)
    CString m_strPassword;  // control 1014
    CString m_strConfirm;   // control 1013

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    DECLARE_MESSAGE_MAP()

private:
    void AcceptNewPassword();
    void VerifyPassword();

    // Whether the boxes' texts fit the code page exactly (read by OnOK).
    bool m_bPasswordExact = true;
    bool m_bConfirmExact = true;
};

// The password holds characters the code page lacks (new-password mode).
extern const char kMsgPasswordCharacters[];
