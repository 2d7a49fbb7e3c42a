// CSkin: the wrapper of the skin control (an in-process ActiveX control
// hosted by the framework). The main window itself reaches the skin control
// through its IUnknown; this wrapper creates one at run time.
#pragma once

#include "framework.h"

class CSkin : public CWnd {
public:
    // Creates a skin control as child `id` of `parent`. The class name and the
    // creation context are not used: the class is always the skin control's.
    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id, void* context = nullptr);
};
