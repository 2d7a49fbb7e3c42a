// Support shared by the look, about and help cases: copies of the program
// with a res folder of the case's own, what the skin gives each button, and
// the splash card.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "driver/driver.h"

namespace morvane {

// Copies Morvane.exe and its res folder into `folder` (made if missing);
// returns the copy's path. Fails the case when a copy fails.
std::string InstallCopy(const std::string& folder);

// The res folder of a copy made by InstallCopy.
std::string ResFolderOf(const std::string& exe);

// Each skinned button of the main window and the window text its skin
// element gives it (res\Morvane.skn, with the mnemonic the skin control
// chose), in the order the elements are bound.
struct SkinnedButton {
    int id;
    const char* element;
    const char* caption;
};
extern const SkinnedButton kSkinnedButtons[11];

// The splash card: a popup of class "MorvaneSplash" of the program's process.
constexpr const char* kSplashClass = "MorvaneSplash";
HWND VisibleSplash(const gui::App& app);  // null when none shows
// The card exists, hidden, from the moment the main window hands it its
// file until its time is up; once no card window is left it has come and gone.
bool SplashWindowExists(const gui::App& app);

// The title of res\Splash.spl, which the card carries as its window text: a
// card with it shows that the main window handed the splash control its file
// (member 22) before it asked for the card (member 19); without a file the
// control shows nothing.
constexpr const char* kSplashTitle = "Morvane";
// The splash cards of the process now, shown or not yet.
std::vector<HWND> SplashWindows(const gui::App& app);

// A screenshot of `window` (see gui::Screenshot) taken once the picture on
// the screen has stopped changing: the program paints into a buffer that
// reaches the screen a little later, so a window that has just repainted can
// still show its old look for a moment. Returns the .bmp path, or "".
std::string SteadyScreenshot(const std::string& name, HWND window);

// The colour at (x, y) of a .bmp saved by a screenshot, as 0xRRGGBB; -1 when
// the file or the point is not there.
long PixelOf(const std::string& bmpPath, int x, int y);

}  // namespace morvane
