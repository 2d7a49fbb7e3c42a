// Dialogs: the modal windows a user meets first (the Open image file dialog,
// a message box, the about box) and what clicks on disabled buttons do.
#include <string>

#include "driver/driver.h"
#include "morvane_expect.h"
#include "morvane_session.h"

using namespace gui;
using namespace morvane;

namespace {

constexpr const char* kOpenCaption = "Open";

// Opens `bmpPath` through Open image and waits until the command has run to
// its end (Reveal and Hide are enabled before the picture is shown).
void OpenImage(Session& s, const std::string& bmpPath) {
    REQUIRE(Click(s.main, kOpenImage));
    HWND dialog = WaitForDialog(s.app, kOpenCaption);
    REQUIRE_MSG(dialog != nullptr, "Open image showed no file dialog");
    REQUIRE_MSG(FileDialogChoose(dialog, bmpPath), "the file dialog did not take " + bmpPath);
    REQUIRE_MSG(WaitUntil([&] { return IsEnabled(s.main, kReveal) && IsEnabled(s.main, kHide); },
                          kUiTimeoutMs, "Reveal and Hide to become enabled"),
                "opening " + bmpPath + " did not enable Reveal and Hide");
    REQUIRE_MSG(Settle(s.main), "the main window does not answer");
}

}  // namespace

TEST_CASE("Dialogs: Open image shows a file dialog; Cancel leaves everything as it was") {
    Session s = Start();
    REQUIRE(Click(s.main, kOpenImage));
    HWND dialog = WaitForDialog(s.app, kOpenCaption);
    REQUIRE_MSG(dialog != nullptr, "Open image showed no file dialog");
    CHECK_MSG(Control(dialog, kFileNameBox) != nullptr, "the file dialog has no file name box");
    CHECK_MSG(OpenMessageBoxes(s.app).empty(), "the file dialog was taken for a message box");
    CHECK_MSG(!IsWindowEnabled(s.main), "the main window takes input under the file dialog");
    REQUIRE(FileDialogCancel(dialog));
    CHECK(WaitUntil([&] { return IsWindowEnabled(s.main) != FALSE; }, kUiTimeoutMs,
                    "the main window to take input again"));
    CHECK_MSG(!IsEnabled(s.main, kReveal), "Reveal became enabled");
    CHECK_MSG(!IsEnabled(s.main, kHide), "Hide became enabled");
    CHECK_MSG(!IsVisible(s.main, kPicture), "the picture became visible");
    CHECK(ExpectNoMessageBox(s.app, 500));
    CloseAndExpectExit(s);
}

TEST_CASE("Dialogs: Hide with an empty message box says \"There is no text to curtain\"") {
    const std::string bmp = JoinPath(TempFolder("empty-hide"), "picture.bmp");
    REQUIRE(WriteBitmap(bmp, 64, 48));
    Session s = Start();
    OpenImage(s, bmp);
    CHECK_MSG(IsVisible(s.main, kPicture), "the opened picture is not shown");
    REQUIRE(Click(s.main, kTextPageButton));
    REQUIRE(WaitUntil([&] { return IsVisible(s.main, kHide); }, kUiTimeoutMs, "the text page"));
    REQUIRE(Click(s.main, kHide));
    MessageBoxInfo box = WaitForMessageBox(s.app);
    REQUIRE_MSG(box, "Hide with an empty message showed no message box");
    CHECK_EQ(box.text, std::string(kNoTextToCurtain));
    CHECK_EQ(box.caption, std::string(kMainCaption));
    CHECK_MSG(Owner(box.hwnd) == s.main, "the message box is not owned by the main window");
    REQUIRE(AnswerMessageBox(box));
    CHECK_MSG(StaysFalse([&] { return FindDialog(s.app, kPasswordCaption) != nullptr; }, 1000,
                         "a password dialog"),
              "a password dialog opened after the message");
    CHECK(ExpectNoMessageBox(s.app, 500));
    CloseAndExpectExit(s);
}

TEST_CASE("Dialogs: the About button opens \"About Morvane\"; OK closes it") {
    Session s = Start();
    REQUIRE(Click(s.main, kAbout));
    HWND about = WaitForDialog(s.app, kAboutCaption);
    REQUIRE_MSG(about != nullptr, "the About button opened no about box");
    CHECK_MSG(OpenMessageBoxes(s.app).empty(), "the about box was taken for a message box");
    CHECK_EQ(GetText(about, IDOK), std::string("OK"));
    REQUIRE(Click(about, IDOK));
    CHECK(WaitClosed(about));
    CHECK_MSG(s.app.Running() && IsWindowVisible(s.main), "closing the about box closed Morvane");
    CloseAndExpectExit(s);
}

TEST_CASE("Dialogs: a mouse click on the text-page button switches pages") {
    Session s = Start();
    REQUIRE(MouseClick(s.main, kTextPageButton));
    CHECK(WaitUntil([&] { return IsVisible(s.main, kHide) && !IsVisible(s.main, kReveal); },
                    kUiTimeoutMs, "the text page after a mouse click"));
    CloseAndExpectExit(s);
}

TEST_CASE("Dialogs: a mouse click on the disabled Reveal button does nothing") {
    Session s = Start();
    REQUIRE(MouseClick(s.main, kReveal));
    // The click posted after it is handled after it: once the page switch
    // shows, the click on Reveal has been dealt with.
    REQUIRE(MouseClick(s.main, kTextPageButton));
    CHECK(WaitUntil([&] { return IsVisible(s.main, kHide); }, kUiTimeoutMs, "the text page"));
    CHECK(ExpectNoMessageBox(s.app, 500));
    CHECK_MSG(FindDialog(s.app, kPasswordCaption) == nullptr,
              "the disabled Reveal button opened the password dialog");
    CloseAndExpectExit(s);
}
