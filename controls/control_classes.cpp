// The controls Morvane hosts, compiled into the executable: no DLL and no
// registry. The framework's control container looks them up by CLSID.
#include "control_classes.h"

#include "skin_control.h"
#include "splash_control.h"

const ControlClass g_controlClasses[] = {
    {CLSID_STRING_SKIN, CreateSkinControl},
    {CLSID_STRING_SPLASH, CreateSplashControl},
    {nullptr, nullptr},
};
