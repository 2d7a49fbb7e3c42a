#include "hosted_controls.h"

#include "skin_control.h"
#include "splash_control.h"

const ControlClass kHostedControls[] = {
    {CLSID_STRING_SKIN, CreateSkinControl},
    {CLSID_STRING_SPLASH, CreateSplashControl},
    {nullptr, nullptr},
};
