// CSplash: the wrapper of the splash control (an in-process ActiveX control
// hosted by the framework). The main window attaches it to its control 1020
// through data exchange; its calls go through the control's IDispatch.
#pragma once

#include "framework.h"

class CSplash : public CWnd {
public:
    // Creates a splash control as child `id` of `parent`. The class name and
    // the creation context are not used: the class is always the splash control's.
    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, void* context = nullptr);

    // Dispatch member 22: hands the control its splash file.
    HRESULT SetSplashFile(LPCSTR path);
    // Dispatch member 19: one 32-bit option of the control; Morvane passes 0.
    HRESULT SetSplashOption(LONG value);
};
