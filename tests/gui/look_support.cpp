#include "look_support.h"

#include "morvane_expect.h"

namespace morvane {

const SkinnedButton kSkinnedButtons[11] = {
    {kImagePageButton, "buttontab1", "&Image"},
    {kTextPageButton, "buttontab2", "&Text"},
    {kHelpButton, "HelpButton", "?"},
    {kOpenImage, "Button1", "&Open image"},
    {kLoadText, "Button2", "&Load text"},
    {kReveal, "Button3", "&Reveal"},
    {kHide, "Button4", "&Hide"},
    {kAbout, "Button5", "&About"},
    {kClose, "Button6", "&Close"},
    {kSeal, "Button7", "&Seal"},
    {kUnseal, "Button8", "&Unseal"},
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

std::vector<HWND> SplashWindows(const gui::App& app) {
    std::vector<HWND> cards;
    for (HWND window : app.Windows()) {
        if (gui::ClassName(window) == kSplashClass) cards.push_back(window);
    }
    return cards;
}

bool SplashWindowExists(const gui::App& app) { return !SplashWindows(app).empty(); }

std::string SteadyScreenshot(const std::string& name, HWND window) {
    std::string path, previous;
    int sameInARow = 0;
    gui::WaitUntil(
        [&] {
            // Once the window's thread answers, it has painted what it had to.
            DWORD_PTR ignored = 0;
            SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_BLOCK, gui::Scaled(5000), &ignored);
            path = gui::Screenshot(name, window);
            std::string picture = path.empty() ? "" : gui::ReadWholeFile(path);
            sameInARow = !picture.empty() && picture == previous ? sameInARow + 1 : 0;
            previous = std::move(picture);
            return sameInARow >= 2;
        },
        gui::kUiTimeoutMs, "the screenshot " + name + " to stop changing");
    return sameInARow >= 2 ? path : "";
}

long PixelOf(const std::string& bmpPath, int x, int y) {
    bool ok = false;
    const std::string bytes = gui::ReadWholeFile(bmpPath, &ok);
    if (!ok || bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return -1;
    const auto* file = reinterpret_cast<const BITMAPFILEHEADER*>(bytes.data());
    const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data() + sizeof *file);
    if (info->biBitCount != 24 || x < 0 || y < 0 || x >= info->biWidth || y >= info->biHeight)
        return -1;
    const size_t stride = (static_cast<size_t>(info->biWidth) * 3 + 3) / 4 * 4;
    const size_t at = file->bfOffBits + static_cast<size_t>(info->biHeight - 1 - y) * stride +
                      static_cast<size_t>(x) * 3;
    if (at + 3 > bytes.size()) return -1;
    auto byte = [&](size_t i) { return static_cast<long>(static_cast<unsigned char>(bytes[i])); };
    return byte(at + 2) << 16 | byte(at + 1) << 8 | byte(at);
}

}  // namespace morvane
