// CFileDialog: the system's open or save dialog, owned by the application's
// main window unless a parent is given.
//
// The dialog itself works in UTF-16, so that a chosen name is never turned
// into a look-alike on its way to the 8-bit code page: GetPathName gives the
// code page's form (a character it lacks becomes "?"), and PathFitsCodePage
// tells whether that form is exact. Full paths are held to MAX_PATH - 1
// characters, which the 8-bit file calls can open: a longer one closes the
// dialog with PathTooLong() set. Under Wine a guard sees it before the
// dialog's own checks do (they would overrun a buffer of MAX_PATH
// characters); elsewhere the dialog itself refuses it.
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
    // dialog could not be shown, and when the path was too long).
    INT_PTR DoModal();
    // The full path chosen (valid after IDOK), in the 8-bit code page.
    CString GetPathName() const;
    // The same path as the dialog gave it.
    const wchar_t* GetPathNameUtf16() const { return m_fileName; }
    // Whether GetPathName is exactly the chosen path (no character became "?").
    BOOL PathFitsCodePage() const;
    // After IDCANCEL: the path typed was longer than MAX_PATH - 1 characters.
    BOOL PathTooLong() const { return m_bPathTooLong; }

    OPENFILENAMEW m_ofn;

private:
    static UINT_PTR CALLBACK HookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK GuardProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    bool TypedPathTooLong(HWND dialog) const;

    BOOL m_bOpenFileDialog;
    BOOL m_bPathTooLong = FALSE;
    CWnd* m_pParentWnd;
    std::wstring m_filter;
    std::wstring m_defaultExtension;
    wchar_t m_fileName[MAX_PATH];
    WNDPROC m_dialogProc = nullptr;
};
