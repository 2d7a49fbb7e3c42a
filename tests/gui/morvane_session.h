// Starting and closing Morvane.exe in a case: a few lines every case shares.
#pragma once

#include <windows.h>

#include <string>

#include "driver/driver.h"

namespace morvane {

struct Session {
    gui::App app;
    HWND main;  // the main window
};

// Starts the program (the run's Morvane.exe unless `exe` is given) and waits
// for its main window; the case fails and ends if it does not appear.
Session Start(const std::string& exe = "");

// Closes the main window with its Close button and requires the process to
// end with no window left.
void CloseAndExpectExit(Session& session);

// Requires the process to end within the usual time, leaving no window.
void ExpectExit(Session& session, const std::string& how);

}  // namespace morvane
