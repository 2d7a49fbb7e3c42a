// ActiveX control hosting without the registry. The application hands
// AfxEnableControlContainer its table of controls (compiled into the
// executable); the container registers one window class per entry, named by
// the control's CLSID string, so that a dialog template can name that class
// for a control. Each such host window creates the control object when it is
// created and releases it when it is destroyed.
//
// The host keeps the object's IUnknown in its GWLP_USERDATA; controls must
// leave that slot alone. CWnd::GetControlUnknown reads it.
#pragma once

#include <windows.h>
// (needs windows.h first)
#include <unknwn.h>

// One control the application hosts.
struct ControlClass {
    const char* clsid;  // "{BA8C584B-209C-4D54-8BB1-8AB5F1DCA18E}" style, braces included
    // Creates the control object for the host window `host` (already created,
    // with the size and style from the template). On success stores an owned
    // IUnknown in *out and returns S_OK; the host releases it when destroyed.
    HRESULT (*create)(HWND host, IUnknown** out);
};

// Registers the host window classes of `controls` (a table that ends with an
// entry whose clsid is null, and that lives as long as the process) and
// initialises COM for the thread. Returns FALSE if a class could not be
// registered. The first call fixes the table: a later call with the same
// table returns the first call's result, one with another table FALSE.
BOOL AfxEnableControlContainer(const ControlClass* controls);

// True when `hwnd` is a control host window made by the container.
bool IsControlHostWindow(HWND hwnd);
