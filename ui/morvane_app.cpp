#include "morvane_app.h"

#include "app_dir.h"
#include "hosted_controls.h"
#include "message_sink.h"
#include "morvane_dlg.h"

CMorvaneApp theApp;

namespace {

// The core reports its failures through this sink.
void ShowCoreMessageBox(const char* text) { AfxMessageBox(text, MB_OK, 0); }

}  // namespace

CMorvaneApp::CMorvaneApp() : CWinApp(nullptr) {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    m_strAppDir = AppDirFromModulePath(path).c_str();
}

BOOL CMorvaneApp::InitInstance() {
    AfxEnableControlContainer(kHostedControls);
    // A marker other programs can look for by name; it is never tested here.
    ::CreateMutexA(nullptr, FALSE, "KestruneMorvane");
    Enable3dControls();
    SetMessageSink(ShowCoreMessageBox);

    CMorvaneDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    // The main window has closed: end the application without a message loop.
    return FALSE;
}
