// Screenshots: pictures of the main window for people to look at, saved in
// the build folder (screenshots\*.bmp, turned into .png by wine-test.sh).
// The case checks that each picture holds more than one colour, so a blank
// or black capture does not pass unnoticed.
#include <windows.h>

#include <set>
#include <string>

#include "driver/driver.h"
#include "morvane_expect.h"
#include "morvane_session.h"

using namespace gui;
using namespace morvane;

namespace {

size_t DistinctColours(const std::string& bmpPath) {
    bool ok = false;
    std::string bytes = ReadWholeFile(bmpPath, &ok);
    if (!ok || bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return 0;
    const auto* file = reinterpret_cast<const BITMAPFILEHEADER*>(bytes.data());
    std::set<unsigned> colours;
    for (size_t at = file->bfOffBits; at + 3 <= bytes.size() && colours.size() < 64; at += 3) {
        colours.insert(static_cast<unsigned char>(bytes[at]) |
                       static_cast<unsigned char>(bytes[at + 1]) << 8 |
                       static_cast<unsigned char>(bytes[at + 2]) << 16);
    }
    return colours.size();
}

void Shoot(const std::string& name, HWND window) {
    std::string path = Screenshot(name, window);
    REQUIRE_MSG(!path.empty(), "the screenshot " + name + " was not saved");
    CHECK_MSG(DistinctColours(path) > 1, "the screenshot " + name + " is a single colour");
}

// The splash popup is made (hidden) while the main window starts, shows once
// the window's message loop runs and closes itself after a moment; a picture
// of the main window as a user works with it waits until the popup is gone.
bool SplashGone(const Session& s) {
    for (HWND window : s.app.Windows()) {
        if (ClassName(window) == kSplashPopupClass) return false;
    }
    return true;
}

}  // namespace

TEST_CASE("Screenshots: the main window on the image page and on the text page") {
    Session s = Start();
    CHECK(ExpectNoMessageBox(s.app, 500));
    CHECK(WaitUntil([&] { return SplashGone(s); }, kUiTimeoutMs, "the splash to close"));
    Shoot("main-window", s.main);
    REQUIRE(Click(s.main, kTextPageButton));
    REQUIRE(
        WaitUntil([&] { return IsVisible(s.main, kMessageBox); }, kUiTimeoutMs, "the text page"));
    Shoot("main-window-text-page", s.main);
    CloseAndExpectExit(s);
}
