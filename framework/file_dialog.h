// CFileDialog: the system's open or save dialog, owned by the application's
// main window unless a parent is given.
#pragma once

#include <windows.h>
// (needs windows.h first)
#include <commdlg.h>

#include <string>

#include "cstring.h"

class CWnd;

class CFileDialog {
public:
    // `filter` uses "|" between its pieces ("Text (*.txt)|*.txt||").
    explicit CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension = nullptr,
                         LPCSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         LPCSTR filter = nullptr, CWnd* parent = nullptr);
    CFileDialog(const CFileDialog&) = delete;
    CFileDialog& operator=(const CFileDialog&) = delete;

    // IDOK when the user chose a file, IDCANCEL otherwise (also when the
    // dialog could not be shown).
    INT_PTR DoModal();
    // The full path chosen (valid after IDOK).
    CString GetPathName() const { return CString(m_fileName); }

    OPENFILENAMEA m_ofn;

private:
    BOOL m_bOpenFileDialog;
    CWnd* m_pParentWnd;
    std::string m_filter;
    std::string m_defaultExtension;
    char m_fileName[MAX_PATH];
};
