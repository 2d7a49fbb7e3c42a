// Support shared by the look, about and help cases: copies of the program
// with a res folder of the case's own, what the skin gives each button, and
// the splash card.
#pragma once

#include <windows.h>

#include <string>

#include "driver/driver.h"

namespace morvane {

// Copies Morvane.exe and its res folder into `folder` (made if missing);
// returns the copy's path. Fails the case when a copy fails.
std::string InstallCopy(const std::string& folder);

// The res folder of a copy made by InstallCopy.
std::string ResFolderOf(const std::string& exe);

// Each skinned button of the main window and the caption its skin element
// gives it (res\Morvane.skn), in the order the elements are bound.
struct SkinnedButton {
    int id;
    const char* element;
    const char* caption;
};
extern const SkinnedButton kSkinnedButtons[9];

// The splash card: a popup of class "MorvaneSplash" of the program's process.
constexpr const char* kSplashClass = "MorvaneSplash";
HWND VisibleSplash(const gui::App& app);  // null when none shows

// What the splash control keeps on its host window (control 1020): one byte
// per call, the member id, oldest in the high byte. Member 22 (the splash
// file) then member 19 (show it) leave 0x1613.
constexpr const char* kSplashCallsProperty = "Morvane.SplashCalls";
constexpr UINT_PTR kSplashFileThenShow = 0x1613;
UINT_PTR SplashCalls(HWND mainWindow);

}  // namespace morvane
