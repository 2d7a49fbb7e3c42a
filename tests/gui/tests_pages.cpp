// Pages: the two page buttons switch between the image page and the text page.
#include <string>

#include "driver/driver.h"
#include "morvane_expect.h"
#include "morvane_session.h"

using namespace gui;
using namespace morvane;

namespace {

// The page handlers show and hide one control after the other while the
// driver watches from another process, so a switch is complete only when
// every control of the page has its new state.
bool LooksLikeTextPage(HWND main) {
    return IsVisible(main, kMessageBox) && IsVisible(main, kLoadText) && IsVisible(main, kHide) &&
           !IsVisible(main, kOpenImage) && !IsVisible(main, kReveal);
}

bool LooksLikeImagePage(HWND main) {
    return IsVisible(main, kOpenImage) && IsVisible(main, kReveal) &&
           !IsVisible(main, kMessageBox) && !IsVisible(main, kLoadText) && !IsVisible(main, kHide);
}

// Clicks a page button and waits for the switch; the detailed checks that
// follow say what is wrong when it does not complete.
void ShowTextPage(HWND main) {
    REQUIRE(Click(main, kTextPageButton));
    WaitUntil([&] { return LooksLikeTextPage(main); }, kUiTimeoutMs, "the text page");
}

void ShowImagePage(HWND main) {
    REQUIRE(Click(main, kImagePageButton));
    WaitUntil([&] { return LooksLikeImagePage(main); }, kUiTimeoutMs, "the image page");
}

void ExpectTextPage(HWND main, const std::string& when) {
    CHECK_MSG(IsVisible(main, kMessageBox), when + ": the message box is hidden");
    CHECK_MSG(IsVisible(main, kLoadText), when + ": Load text is hidden");
    CHECK_MSG(IsVisible(main, kHide), when + ": Hide is hidden");
    CHECK_MSG(!IsVisible(main, kOpenImage), when + ": Open image is visible");
    CHECK_MSG(!IsVisible(main, kReveal), when + ": Reveal is visible");
    CHECK_MSG(!IsVisible(main, kPicture), when + ": the picture is visible");
}

void ExpectImagePage(HWND main, const std::string& when) {
    CHECK_MSG(IsVisible(main, kOpenImage), when + ": Open image is hidden");
    CHECK_MSG(IsVisible(main, kReveal), when + ": Reveal is hidden");
    CHECK_MSG(!IsVisible(main, kMessageBox), when + ": the message box is visible");
    CHECK_MSG(!IsVisible(main, kLoadText), when + ": Load text is visible");
    CHECK_MSG(!IsVisible(main, kHide), when + ": Hide is visible");
}

// The file type box of a file dialog: its filter names the command that
// opened the dialog.
constexpr int kFileTypeBox = 0x470;  // cmb1

// With the focus on the splash control, which does not take Enter itself,
// Enter must press the first button of the page on show: its file dialog
// opens with `filter` chosen.
void ExpectEnterOpens(Session& s, const std::string& filter, const std::string& page) {
    REQUIRE(FocusControl(s.main, kSplashControl));
    REQUIRE(PressKey(s.main, VK_RETURN));
    HWND dialog = WaitForDialog(s.app, "Open");
    REQUIRE_MSG(dialog, page + ": Enter on the splash control opened no file dialog");
    const std::string chosen = GetText(dialog, kFileTypeBox);
    CHECK_MSG(
        chosen.find(filter) != std::string::npos,
        page + ": Enter opened the file dialog of " + Show(chosen) + ", expected " + Show(filter));
    REQUIRE(FileDialogCancel(dialog));
    REQUIRE(WaitClosed(dialog));
}

// The page buttons, About, Help and Close are on both pages.
void ExpectSharedButtons(HWND main, const std::string& when) {
    for (int id : {kImagePageButton, kTextPageButton, kAbout, kHelpButton, kClose}) {
        CHECK_MSG(IsVisible(main, id), when + ": button " + std::to_string(id) + " is hidden");
    }
}

}  // namespace

TEST_CASE("Pages: the text-page button shows an empty message box and Load text") {
    Session s = Start();
    ShowTextPage(s.main);
    ExpectTextPage(s.main, "text page");
    ExpectSharedButtons(s.main, "text page");
    CHECK_EQ(GetText(s.main, kMessageBox), std::string(""));
    CHECK_MSG(IsEnabled(s.main, kLoadText), "Load text should be enabled");
    CHECK_MSG(!IsEnabled(s.main, kHide), "Hide should still be disabled");
    CHECK(ExpectNoMessageBox(s.app, 500));
    CloseAndExpectExit(s);
}

TEST_CASE("Pages: the image-page button before any image leaves the picture hidden") {
    Session s = Start();
    ShowTextPage(s.main);
    ShowImagePage(s.main);
    ExpectImagePage(s.main, "back on the image page");
    ExpectSharedButtons(s.main, "back on the image page");
    CHECK_MSG(!IsVisible(s.main, kPicture), "the picture shows although no image was opened");
    CHECK_MSG(!IsEnabled(s.main, kReveal), "Reveal should still be disabled");
    CloseAndExpectExit(s);
}

TEST_CASE("Pages: switching back and forth keeps the typed text and the enabled states") {
    Session s = Start();
    ShowTextPage(s.main);
    const std::string text = "First line\r\nSecond line, with \"quotes\" & 1234";
    REQUIRE(SetText(s.main, kMessageBox, text));
    for (int round = 1; round <= 3; ++round) {
        const std::string when = "round " + std::to_string(round);
        ShowImagePage(s.main);
        ExpectImagePage(s.main, when + ", image page");
        CHECK_MSG(!IsEnabled(s.main, kReveal), when + ": Reveal became enabled");
        ShowTextPage(s.main);
        ExpectTextPage(s.main, when + ", text page");
        CHECK_EQ(GetText(s.main, kMessageBox), text);
        CHECK_MSG(IsEnabled(s.main, kLoadText), when + ": Load text became disabled");
        CHECK_MSG(!IsEnabled(s.main, kHide), when + ": Hide became enabled");
    }
    CloseAndExpectExit(s);
}

TEST_CASE("Pages: typing in the message box, Enter starts a new line") {
    Session s = Start();
    ShowTextPage(s.main);
    REQUIRE(FocusControl(s.main, kMessageBox));
    REQUIRE(TypeText(s.main, "abc"));
    REQUIRE(PressKey(s.main, VK_RETURN));
    REQUIRE(TypeText(s.main, "def"));
    CHECK(WaitUntil([&] { return GetText(s.main, kMessageBox) == "abc\r\ndef"; }, kUiTimeoutMs,
                    "the typed text in the message box"));
    CHECK_EQ(GetText(s.main, kMessageBox), std::string("abc\r\ndef"));
    CHECK_MSG(s.app.Running() && IsWindowVisible(s.main), "Enter closed the window");
    CHECK(ExpectNoMessageBox(s.app, 500));
    CloseAndExpectExit(s);
}

TEST_CASE("Pages: an IDOK command leaves the window open") {
    Session s = Start();
    REQUIRE(PostCommand(s.main, IDOK));
    // Posted messages are handled in order: once the page switch posted after
    // IDOK is seen, IDOK has been handled.
    ShowTextPage(s.main);
    CHECK_MSG(s.app.Running() && IsWindowVisible(s.main), "IDOK closed the main window");
    CHECK(ExpectNoMessageBox(s.app, 500));
    CloseAndExpectExit(s);
}

TEST_CASE("Pages: Enter outside the message box presses the first button of the page on show") {
    Session s = Start();
    ShowTextPage(s.main);
    ExpectEnterOpens(s, "*.txt", "text page");  // Load text, never the hidden Open image
    ShowImagePage(s.main);
    ExpectEnterOpens(s, "*.bmp", "image page");  // Open image again
    CHECK(ExpectNoMessageBox(s.app, 500));
    CloseAndExpectExit(s);
}
