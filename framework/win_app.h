// CWinApp: the one application object. The program defines exactly one
// global object of a class derived from it; the framework's WinMain then
// sets the instance handle and the title and calls InitInstance, and the
// process ends after ExitInstance.
#pragma once

#include <windows.h>

#include "cstring.h"

class CWnd;

class CWinApp {
public:
    // `appName` null: the title is the executable's file name without its extension.
    explicit CWinApp(LPCSTR appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Returns TRUE to run a message loop afterwards, FALSE to end at once.
    virtual BOOL InitInstance() { return TRUE; }
    // The process exit code.
    virtual int ExitInstance() { return 0; }

    // Three-dimensional controls are the platform's default look: nothing to do.
    BOOL Enable3dControls() { return TRUE; }

    HINSTANCE m_hInstance = nullptr;
    LPCSTR m_pszAppName = nullptr;  // the title of every message box
    CWnd* m_pMainWnd = nullptr;     // owner of message boxes and framework dialogs

private:
    friend int RunApplication(HINSTANCE instance);
    CString m_strTitle;
};

CWinApp* AfxGetApp();
// The application title ("" before the framework entry has run).
LPCSTR AfxGetAppTitle();
// The window that owns framework-made dialogs and message boxes: the main
// window's last active popup, or null when there is no main window.
HWND AfxGetSafeOwner();

// A message box with the application title, owned by AfxGetSafeOwner().
// `helpContext` is accepted for the framework's signature; there is no
// help-context mechanism.
int AfxMessageBox(LPCSTR text, UINT type = MB_OK, UINT helpContext = 0);

// Runs the application object: what WinMain does.
int RunApplication(HINSTANCE instance);
