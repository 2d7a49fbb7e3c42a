// CMorvaneApp: the application object. It records where the executable lives
// and runs the main window as a modal dialog; the process ends with it.
#pragma once

#include "framework.h"

class CMorvaneApp : public CWinApp {
public:
    CMorvaneApp();

    BOOL InitInstance() override;

    // The executable's directory, without a trailing backslash; resource paths
    // are this followed by "\res\...".
    CString m_strAppDir;
};

extern CMorvaneApp theApp;
