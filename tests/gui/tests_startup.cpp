// Start-up: what a user meets when Morvane opens, and the ways it closes.
#include <string>

#include "driver/driver.h"
#include "morvane_expect.h"
#include "morvane_session.h"

using namespace gui;
using namespace morvane;

namespace {

bool MutexExists() {
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, kMutexName);
    if (!mutex) return false;
    CloseHandle(mutex);
    return true;
}

}  // namespace

TEST_CASE("Start-up: the main window appears with the caption \"Morvane\"") {
    Session s = Start();
    CHECK_EQ(WindowCaption(s.main), std::string("Morvane"));
    CHECK_EQ(ClassName(s.main), std::string("#32770"));
    CHECK(IsWindowVisible(s.main));
    CHECK(Owner(s.main) == nullptr);
    CHECK(ExpectNoMessageBox(s.app));
    CloseAndExpectExit(s);
}

TEST_CASE("Start-up: only the image-page controls are visible") {
    Session s = Start();
    for (int id : kVisibleAtStart) {
        CHECK_MSG(Control(s.main, id) != nullptr, "control " + std::to_string(id) + " is missing");
        CHECK_MSG(IsVisible(s.main, id), "control " + std::to_string(id) + " should be visible");
    }
    for (int id : kHiddenAtStart) {
        CHECK_MSG(Control(s.main, id) != nullptr, "control " + std::to_string(id) + " is missing");
        CHECK_MSG(!IsVisible(s.main, id), "control " + std::to_string(id) + " should be hidden");
    }
    CloseAndExpectExit(s);
}

TEST_CASE("Start-up: Reveal and Hide are disabled, the other buttons enabled") {
    Session s = Start();
    CHECK_MSG(!IsEnabled(s.main, kReveal), "Reveal (1012) should be disabled");
    CHECK_MSG(!IsEnabled(s.main, kHide), "Hide (1011) should be disabled");
    for (int id :
         {kClose, kOpenImage, kLoadText, kImagePageButton, kTextPageButton, kAbout, kHelpButton}) {
        CHECK_MSG(IsEnabled(s.main, id), "button " + std::to_string(id) + " should be enabled");
    }
    CloseAndExpectExit(s);
}

TEST_CASE("Start-up: the keyboard focus is on the image-page button") {
    Session s = Start();
    CHECK(WaitUntil([&] { return FocusedControlId(s.main) != 0; }, kUiTimeoutMs,
                    "a control of the main window to have the focus"));
    CHECK_EQ(FocusedControlId(s.main), kImagePageButton);
    CloseAndExpectExit(s);
}

TEST_CASE("Start-up: the mutex \"KestruneMorvane\" exists while the window is open") {
    REQUIRE_MSG(!MutexExists(), "the mutex exists before Morvane has started");
    Session s = Start();
    CHECK_MSG(MutexExists(), "the mutex is missing while the main window is open");
    CloseAndExpectExit(s);
    CHECK_MSG(!MutexExists(), "the mutex outlived the process");
}

TEST_CASE("Start-up: two instances run side by side without a message") {
    Session first = Start();
    Session second = Start();
    CHECK(first.app.Pid() != second.app.Pid());
    CHECK(first.main != second.main);
    CHECK(ExpectNoMessageBox(first.app));
    CHECK(ExpectNoMessageBox(second.app));
    CHECK(first.app.Running());
    CHECK(second.app.Running());
    CloseAndExpectExit(second);
    CHECK_MSG(first.app.Running() && IsWindowVisible(first.main),
              "closing the second instance ended the first");
    CloseAndExpectExit(first);
}

TEST_CASE("Start-up: the Close button ends the process") {
    Session s = Start();
    CloseAndExpectExit(s);
}

TEST_CASE("Start-up: Esc ends the process") {
    Session s = Start();
    REQUIRE(PressKey(s.main, VK_ESCAPE));
    ExpectExit(s, "Esc");
}

TEST_CASE("Start-up: Esc posted to the focused button ends the process") {
    Session s = Start();
    REQUIRE(PostKey(s.main, VK_ESCAPE));
    ExpectExit(s, "posted Esc");
}

TEST_CASE("Start-up: WM_CLOSE ends the process") {
    Session s = Start();
    REQUIRE(Post(s.main, WM_CLOSE));
    ExpectExit(s, "WM_CLOSE");
}

TEST_CASE("Start-up: the window's Close command and Alt+F4 end the process") {
    Session bySysCommand = Start();
    REQUIRE(Post(bySysCommand.main, WM_SYSCOMMAND, SC_CLOSE));
    ExpectExit(bySysCommand, "SC_CLOSE");

    Session byAltF4 = Start();
    REQUIRE(PressChord(byAltF4.main, {VK_MENU, VK_F4}));
    ExpectExit(byAltF4, "Alt+F4");
}
