// The in-process table of the ActiveX-style controls that Morvane hosts.
// The framework's control container registers one window class per entry,
// named by the CLSID string exactly as the dialog template writes it; the
// host window creates the object through `create` when the dialog builds it.
// No registry is involved.
#pragma once

#include <windows.h>
#include <unknwn.h>

struct ControlClass {
    const char* clsid;  // "{BA8C584B-209C-4D54-8BB1-8AB5F1DCA18E}" style, braces included
    // Creates the control object for the host window `host` (already created,
    // with the size and style from the template). On success stores an owned
    // IUnknown in *out and returns S_OK; the host releases it when destroyed.
    HRESULT (*create)(HWND host, IUnknown** out);
};

// The known controls; the list ends with an entry whose clsid is nullptr.
extern const ControlClass g_controlClasses[];

// CLSID strings of the two controls.
#define CLSID_STRING_SKIN "{BA8C584B-209C-4D54-8BB1-8AB5F1DCA18E}"
#define CLSID_STRING_SPLASH "{6241AF3F-2B41-41AD-A268-68CD710D34C2}"
