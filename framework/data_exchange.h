// Dialog data exchange: DoDataExchange lists, per control, which member it
// is tied to; UpdateData runs it in one direction or the other.
#pragma once

#include <windows.h>

#include "cstring.h"

class CDialog;
class CWnd;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls -> members; FALSE: members -> controls
    CDialog* m_pDlgWnd;
};

// The text of control `id` <-> `value` (byte for byte; a multi-line edit box
// gives its line breaks as CR LF pairs).
void DDX_Text(CDataExchange* pDX, int id, CString& value);

// Attaches `control` to control `id` the first time it runs; the wrapper
// stays attached until the dialog's window is destroyed.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
