// The controls Morvane hosts, compiled into the executable: no DLL and no
// registry. The application hands this table to the framework's control
// container at start-up.
#pragma once

#include "control_container.h"

// The skin control and the splash control; ends with a null entry.
extern const ControlClass kHostedControls[];
