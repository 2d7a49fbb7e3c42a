#include "scripted_dialog.h"

namespace {

// Generous: the tests may run under an emulator on a busy machine.
constexpr UINT kWatchdogMilliseconds = 120000;

void CALLBACK Watchdog(HWND hwnd, UINT, UINT_PTR, DWORD) { ::EndDialog(hwnd, kWatchdogResult); }

}  // namespace

BEGIN_MESSAGE_MAP(ScriptedDialog, CDialog)
ON_BN_CLICKED(IDC_TEST_BUTTON, OnButton)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(DerivedDialog, ScriptedDialog)
END_MESSAGE_MAP()

void ScriptedDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_TEST_EDIT, m_strText);
    DDX_Control(pDX, IDC_TEST_EDIT, m_edit);
}

BOOL ScriptedDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetTimer(m_hWnd, 1, kWatchdogMilliseconds, Watchdog);
    GetDlgItem(IDC_TEST_EDIT).GetWindowText(textAtInit);
    if (onInit) onInit(*this);
    return TRUE;
}

void ScriptedDialog::OnButton() {
    ++buttonClicks;
    if (onButton) onButton(*this);
}

void ScriptedDialog::OnSysCommand(UINT id, LPARAM /*lParam*/) {
    ++sysCommands;
    lastSysCommand = id;
    Default();
}
