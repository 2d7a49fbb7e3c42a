// CAboutDlg: the about box (template 100). Everything but the template is
// CDialog's: OK, Esc and the close box end it.
#pragma once

#include "framework.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};
