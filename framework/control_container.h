// ActiveX control hosting without the registry: AfxEnableControlContainer
// registers one window class per entry of g_controlClasses, named by the
// control's CLSID string, so that a dialog template can name that class for
// a control. Each such host window creates the control object when it is
// created and releases it when it is destroyed.
//
// The host keeps the object's IUnknown in its GWLP_USERDATA; controls must
// leave that slot alone. CWnd::GetControlUnknown reads it.
#pragma once

#include <windows.h>

// Registers the host window classes (once) and initialises COM for the
// thread. Returns FALSE if a class could not be registered.
BOOL AfxEnableControlContainer();

// True when `hwnd` is a control host window made by the container.
bool IsControlHostWindow(HWND hwnd);
