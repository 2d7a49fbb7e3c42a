// Screenshots for people to look at: the screen's pixels under a window (or
// the whole screen) saved as a 24-bit .bmp in the run's screenshot folder.
// wine-test.sh turns them into .png files.
#pragma once

#include <windows.h>

#include <string>

namespace gui {

// Saves <screenshots>\<name>.bmp; returns its path, or "" when it failed.
// With a window, only its rectangle is taken, once the window is in front and
// has no area left to repaint.
std::string Screenshot(const std::string& name, HWND window = nullptr);

}  // namespace gui
