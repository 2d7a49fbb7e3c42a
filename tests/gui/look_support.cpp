#include "look_support.h"

#include "morvane_expect.h"

namespace morvane {

const SkinnedButton kSkinnedButtons[9] = {
    {kImagePageButton, "buttontab1", "Image"},
    {kTextPageButton, "buttontab2", "Text"},
    {kHelpButton, "HelpButton", "?"},
    {kOpenImage, "Button1", "Open image"},
    {kLoadText, "Button2", "Load text"},
    {kReveal, "Button3", "Reveal"},
    {kHide, "Button4", "Hide"},
    {kAbout, "Button5", "About"},
    {kClose, "Button6", "Close"},
};

std::string InstallCopy(const std::string& folder) {
    using namespace gui;
    REQUIRE_MSG(MakeFolders(folder), "cannot make " + folder);
    const std::string exe = JoinPath(folder, "Morvane.exe");
    REQUIRE_MSG(CopyOneFile(RunPaths().exe, exe), "cannot copy Morvane.exe to " + folder);
    REQUIRE_MSG(CopyTree(JoinPath(RunPaths().binFolder, kResFolder), JoinPath(folder, kResFolder)),
                "cannot copy res to " + folder);
    return exe;
}

std::string ResFolderOf(const std::string& exe) {
    return gui::JoinPath(gui::FolderOf(exe), kResFolder);
}

HWND VisibleSplash(const gui::App& app) {
    for (HWND window : app.Windows()) {
        if (IsWindowVisible(window) && gui::ClassName(window) == kSplashClass) return window;
    }
    return nullptr;
}

UINT_PTR SplashCalls(HWND mainWindow) {
    HWND host = gui::Control(mainWindow, kSplashControl);
    return host ? reinterpret_cast<UINT_PTR>(GetPropA(host, kSplashCallsProperty)) : 0;
}

}  // namespace morvane
