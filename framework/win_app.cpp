#include "win_app.h"

#include <commctrl.h>

#include "module_path.h"
#include "wnd.h"

namespace {

CWinApp* g_app = nullptr;

}  // namespace

CWinApp::CWinApp(LPCSTR appName) {
    g_app = this;
    if (appName) {
        m_strTitle = appName;
        m_pszAppName = m_strTitle;
    }
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() { return g_app; }

LPCSTR AfxGetAppTitle() { return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : ""; }

HWND AfxGetSafeOwner() {
    HWND main = g_app && g_app->m_pMainWnd ? g_app->m_pMainWnd->m_hWnd : nullptr;
    if (!main || !::IsWindow(main)) return nullptr;
    return ::GetLastActivePopup(main);
}

int AfxMessageBox(LPCSTR text, UINT type, UINT /*helpContext*/) {
    // A plain OK or OK/Cancel box gets the warning icon unless the caller chose one.
    if ((type & MB_ICONMASK) == 0 && (type & MB_TYPEMASK) <= MB_OKCANCEL)
        type |= MB_ICONEXCLAMATION;
    return ::MessageBoxA(AfxGetSafeOwner(), text, AfxGetAppTitle(), type);
}

int RunApplication(HINSTANCE instance) {
    CWinApp* app = g_app;
    if (!app) return 1;
    app->m_hInstance = instance;
    // Loads the common controls library, so that the manifest's version 6
    // controls (the platform's current look) are registered.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&controls);
    if (!app->m_pszAppName) {
        char path[MAX_PATH] = "";
        ::GetModuleFileNameA(nullptr, path, sizeof path);
        app->m_strTitle = AppTitleFromModulePath(path).c_str();
        app->m_pszAppName = app->m_strTitle;
    }

    if (app->InitInstance()) {
        MSG msg;
        while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    return app->ExitInstance();
}

// The framework's entry point. It lives in the same object as CWinApp's
// constructor so that linking the application object always brings it in.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return RunApplication(instance); }
