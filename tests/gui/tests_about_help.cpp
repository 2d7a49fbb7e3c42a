// The about box and help: the About item of the system menu and the About
// button open "About Morvane"; F1 and the Help button hand the help file to
// the shell's "open" verb, which the test prefix routes to a recorder.
#include <windows.h>

#include <string>
#include <vector>

#include "driver/driver.h"
#include "help_association.h"
#include "look_support.h"
#include "morvane_expect.h"
#include "morvane_session.h"

using namespace gui;
using namespace morvane;

namespace {

constexpr const char* kVersionLine = "Kestrune Morvane Version 1.0.0.1";
constexpr const char* kDescription =
    "KESTRUNE\n"
    "\tThe Morvane is an easy-to-use, reliable and powerful tool for \t\t"
    "protecting important information stored on your computer.\n"
    "\tYou can exchange important message with your friends without \t\t"
    "any fear  from spies .";

// What a user sees of the main window: the page, which buttons take clicks,
// the message text.
struct MainState {
    std::vector<bool> visible, enabled;
    std::string message;
    bool operator==(const MainState& other) const {
        return visible == other.visible && enabled == other.enabled && message == other.message;
    }
};

constexpr int kStateControls[] = {
    kClose,  kPicture,       kMessageBox, kOpenImage,       kLoadText,       kHide,
    kReveal, kSplashControl, kAbout,      kImagePageButton, kTextPageButton, kHelpButton};

MainState StateOf(HWND main) {
    MainState state;
    for (int id : kStateControls) {
        state.visible.push_back(IsVisible(main, id));
        state.enabled.push_back(IsEnabled(main, id));
    }
    state.message = GetText(main, kMessageBox);
    return state;
}

// Waits for the about box, checks that it is the modal one of the main
// window, and closes it with `how` (OK, Esc or its close box).
enum class CloseBy { Ok, Escape, CloseBox };

void ExpectAboutBox(Session& s, const std::string& openedBy, CloseBy how = CloseBy::Ok) {
    HWND about = WaitForDialog(s.app, kAboutCaption);
    REQUIRE_MSG(about != nullptr, openedBy + " opened no about box");
    CHECK_MSG(Owner(about) == s.main, openedBy + ": the about box is not owned by the main window");
    CHECK_MSG(!IsWindowEnabled(s.main),
              openedBy + ": the main window takes input under the about box");
    switch (how) {
        case CloseBy::Ok:
            REQUIRE(Click(about, IDOK));
            break;
        case CloseBy::Escape:
            REQUIRE(PostKey(about, VK_ESCAPE));
            break;
        case CloseBy::CloseBox:
            REQUIRE(Post(about, WM_SYSCOMMAND, SC_CLOSE));
            break;
    }
    REQUIRE_MSG(WaitClosed(about), openedBy + ": the about box did not close");
    CHECK(WaitUntil([&] { return IsWindowEnabled(s.main) != FALSE; }, kUiTimeoutMs,
                    "the main window to take input again"));
    CHECK_MSG(s.app.Running() && IsWindowVisible(s.main),
              openedBy + ": closing the about box closed Morvane");
    CHECK_MSG(FindDialog(s.app, kAboutCaption) == nullptr,
              openedBy + ": another about box is left open");
}

// Minimises the main window from its system menu. Under Wine without a
// window manager, a window minimised in its first moments on the screen
// can stay as it was; a user would choose Minimize again, and so does this.
void MinimiseMain(HWND main) {
    int polls = 0;
    REQUIRE(Post(main, WM_SYSCOMMAND, SC_MINIMIZE));
    REQUIRE_MSG(WaitUntil(
                    [&] {
                        if (IsIconic(main)) return true;
                        if (++polls % 40 == 0) Post(main, WM_SYSCOMMAND, SC_MINIMIZE);
                        return false;
                    },
                    kUiTimeoutMs, "the minimised window"),
                "SC_MINIMIZE did not minimise the main window");
}

// Whether the window's thread is in a move or size loop (SC_MOVE, SC_SIZE).
bool InMoveOrSize(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
           (info.flags & GUI_INMOVESIZE) != 0;
}

// "Nothing happened" after `action`: the page switch posted after it shows
// only once the action has been handled.
bool TextPageShown(HWND main) {
    return IsVisible(main, kMessageBox) && IsVisible(main, kLoadText) && IsVisible(main, kHide) &&
           !IsVisible(main, kOpenImage) && !IsVisible(main, kReveal);
}

void ShowTextPage(HWND main) {
    REQUIRE(Click(main, kTextPageButton));
    REQUIRE(WaitUntil([&] { return TextPageShown(main); }, kUiTimeoutMs, "the text page"));
}

// ---- Help -------------------------------------------------------------------

// Waits until `recorder` holds `count` requests, then gives a second request
// time to show up; each request is checked to name `path`.
void ExpectRequests(const HelpRecorder& recorder, size_t count, const std::string& path,
                    const std::string& what) {
    CHECK_MSG(WaitUntil([&] { return recorder.Requests().size() >= count; }, kUiTimeoutMs,
                        what + ": the help request"),
              what + " made no request to open the help file");
    CHECK_MSG(StaysFalse([&] { return recorder.Requests().size() > count; }, 1500,
                         "another help request"),
              what + " made more than one request");
    for (const std::string& request : recorder.Requests()) CHECK_EQ(request, path);
}

std::string HelpPathOf(const std::string& exe) { return JoinPath(ResFolderOf(exe), kHelpFile); }

}  // namespace

// ---- About ------------------------------------------------------------------

TEST_CASE("About: the About button opens the about box with the program's texts") {
    Session s = Start();
    REQUIRE(Click(s.main, kAbout));
    HWND about = WaitForDialog(s.app, kAboutCaption);
    REQUIRE_MSG(about != nullptr, "the About button opened no about box");
    CHECK_EQ(WindowCaption(about), std::string("About Morvane"));
    CHECK_EQ(GetText(about, IDOK), std::string("OK"));
    CHECK_MSG(FocusedWindow(about) == Control(about, IDOK), "the focus is not on OK");

    // The statics in template order: the icon, the version line, the
    // description (the OK button lies between the last two).
    std::vector<HWND> statics;
    for (HWND child : Children(about)) {
        if (ClassName(child) == "Static") statics.push_back(child);
    }
    REQUIRE_EQ(statics.size(), static_cast<size_t>(3));
    CHECK_EQ(GetWindowLongA(statics[0], GWL_STYLE) & SS_TYPEMASK, static_cast<LONG>(SS_ICON));
    CHECK_MSG(SendMessageA(statics[0], STM_GETICON, 0, 0) != 0, "the about box shows no icon");
    CHECK_EQ(GetWindowTextOf(statics[1]), std::string(kVersionLine));
    CHECK_EQ(GetWindowTextOf(statics[2]), std::string(kDescription));
    for (HWND text : statics) CHECK(IsWindowVisible(text));
    Screenshot("look-about-box", about);

    REQUIRE(Click(about, IDOK));
    CHECK(WaitClosed(about));
    CHECK(WaitUntil([&] { return IsWindowEnabled(s.main) != FALSE; }, kUiTimeoutMs,
                    "the main window to take input again"));
    CloseAndExpectExit(s);
}

TEST_CASE("About: a mouse click on About opens it; OK, Esc and the close box close it") {
    Session s = Start();
    REQUIRE(MouseClick(s.main, kAbout));
    ExpectAboutBox(s, "a click on About", CloseBy::Ok);
    REQUIRE(Click(s.main, kAbout));
    ExpectAboutBox(s, "About, a second time", CloseBy::Escape);
    REQUIRE(Click(s.main, kAbout));
    ExpectAboutBox(s, "About, a third time", CloseBy::CloseBox);
    CloseAndExpectExit(s);
}

TEST_CASE("About: the system menu's About item opens it (commands 16, 17, 31 and 0x10010)") {
    Session s = Start();
    for (WPARAM command : {WPARAM{0x10}, WPARAM{0x11}, WPARAM{0x1F}, WPARAM{0x10010}}) {
        REQUIRE(Post(s.main, WM_SYSCOMMAND, command));
        ExpectAboutBox(s, "system command " + std::to_string(command));
    }
    CloseAndExpectExit(s);
}

TEST_CASE("About: the system menu opened with Alt+Space ends with the About item") {
    Session s = Start();
    REQUIRE(WaitUntil([&] { return !SplashWindowExists(s.app); }, kUiTimeoutMs,
                      "the splash card to go away"));
    REQUIRE(PressChord(s.main, {VK_MENU, VK_SPACE}));
    HWND menu = s.app.WaitForWindow(
        [](HWND window) { return IsWindowVisible(window) && ClassName(window) == "#32768"; },
        kUiTimeoutMs, "the system menu");
    REQUIRE_MSG(menu != nullptr, "Alt+Space opened no system menu");
    // The last item, "&About Morvane...", chosen with the keyboard.
    REQUIRE(PressKey(s.main, VK_END));
    SteadyScreenshot("look-system-menu", s.main);
    REQUIRE(PressKey(s.main, VK_RETURN));
    ExpectAboutBox(s, "the system menu's last item");
    CloseAndExpectExit(s);
}

TEST_CASE("About: other system commands are not taken for the About item") {
    Session s = Start();
    // 0x20 and 0x0F lie outside 16..31 once the low four bits are dropped.
    REQUIRE(Post(s.main, WM_SYSCOMMAND, 0x20));
    REQUIRE(Post(s.main, WM_SYSCOMMAND, 0x0F));
    ShowTextPage(s.main);
    CHECK_MSG(FindDialog(s.app, kAboutCaption) == nullptr, "an about box opened");
    CHECK(ExpectNoMessageBox(s.app, 500));
    CloseAndExpectExit(s);
}

TEST_CASE("About: the main window is the same after the about box") {
    Session s = Start();
    ShowTextPage(s.main);
    REQUIRE(SetText(s.main, kMessageBox, "a message typed before the about box"));
    REQUIRE(FocusControl(s.main, kMessageBox));
    const MainState before = StateOf(s.main);

    REQUIRE(Post(s.main, WM_SYSCOMMAND, kAboutMenuCommand));
    ExpectAboutBox(s, "the About item");
    CHECK_MSG(StateOf(s.main) == before, "the main window changed under the about box");
    CHECK(TextPageShown(s.main));

    REQUIRE(Click(s.main, kAbout));
    ExpectAboutBox(s, "the About button");
    CHECK_MSG(StateOf(s.main) == before, "the main window changed under the about box");
    CHECK_EQ(GetText(s.main, kMessageBox), std::string("a message typed before the about box"));
    CloseAndExpectExit(s);
}

TEST_CASE("About: minimise, restore, move and close from the system menu still work") {
    Session s = Start();
    MinimiseMain(s.main);
    REQUIRE(Post(s.main, WM_SYSCOMMAND, SC_RESTORE));
    CHECK(WaitUntil([&] { return !IsIconic(s.main) && IsWindowVisible(s.main); }, kUiTimeoutMs,
                    "the restored window"));
    CHECK_MSG(FindDialog(s.app, kAboutCaption) == nullptr, "an about box opened");

    // Move with the keyboard: once the move has begun, the arrow keys move
    // the window and Enter ends the move.
    const RECT before = ScreenRect(s.main);
    REQUIRE(BringToFront(s.main));
    REQUIRE(Post(s.main, WM_SYSCOMMAND, SC_MOVE));
    REQUIRE(WaitUntil([&] { return InMoveOrSize(s.main); }, kUiTimeoutMs, "the move to begin"));
    REQUIRE(WaitUntil(
        [&] {
            if (ScreenRect(s.main).left > before.left) return true;
            PressKey(s.main, VK_RIGHT);
            return false;
        },
        kUiTimeoutMs, "the window to move right"));
    REQUIRE(PressKey(s.main, VK_RETURN));
    REQUIRE(WaitUntil([&] { return !InMoveOrSize(s.main); }, kUiTimeoutMs, "the move to end"));
    CHECK_MSG(ScreenRect(s.main).left > before.left, "the window went back after the move");
    CHECK_MSG(FindDialog(s.app, kAboutCaption) == nullptr, "an about box opened");
    REQUIRE(Post(s.main, WM_SYSCOMMAND, SC_CLOSE));
    ExpectExit(s, "SC_CLOSE after a move");
}

// ---- Help -------------------------------------------------------------------

TEST_CASE("Help: the Help button opens res\\Help.chm beside the program, once per press") {
    HelpRecorder recorder(TempFolder("help-button"));
    REQUIRE_MSG(recorder.Registered(), recorder.Problem());
    Session s = Start();
    const std::string help = HelpPathOf(RunPaths().exe);
    REQUIRE(Click(s.main, kHelpButton));
    ExpectRequests(recorder, 1, help, "the Help button");
    REQUIRE(MouseClick(s.main, kHelpButton));
    ExpectRequests(recorder, 2, help, "a second press of the Help button");
    CHECK(ExpectNoMessageBox(s.app, 500));
    CloseAndExpectExit(s);
}

TEST_CASE("Help: F1 on a button, on the message box and on the window opens the help file") {
    HelpRecorder recorder(TempFolder("help-f1"));
    REQUIRE_MSG(recorder.Registered(), recorder.Problem());
    Session s = Start();
    const std::string help = HelpPathOf(RunPaths().exe);

    CHECK_EQ(FocusedControlId(s.main), kImagePageButton);
    REQUIRE(PressKey(s.main, VK_F1));
    ExpectRequests(recorder, 1, help, "F1 on the image-page button");

    REQUIRE(FocusControl(s.main, kAbout));
    REQUIRE(PressKey(s.main, VK_F1));
    ExpectRequests(recorder, 2, help, "F1 on the About button");

    ShowTextPage(s.main);
    REQUIRE(FocusControl(s.main, kMessageBox));
    REQUIRE(PressKey(s.main, VK_F1));
    ExpectRequests(recorder, 3, help, "F1 in the message box");
    CHECK_EQ(GetText(s.main, kMessageBox), std::string(""));

    // Minimised: the keys still reach the window.
    MinimiseMain(s.main);
    REQUIRE(PressKey(s.main, VK_F1));
    ExpectRequests(recorder, 4, help, "F1 on the minimised window");

    // With the focus on the window itself (which a dialog never keeps: it
    // hands the focus on to a control), F1 makes the system send WM_HELP
    // about the window to the window.
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.hItemHandle = s.main;
    DWORD_PTR ignored = 0;
    REQUIRE(SendMessageTimeoutA(s.main, WM_HELP, 0, reinterpret_cast<LPARAM>(&info), SMTO_BLOCK,
                                Scaled(kUiTimeoutMs), &ignored));
    ExpectRequests(recorder, 5, help, "WM_HELP about the main window itself");

    CHECK(ExpectNoMessageBox(s.app, 500));
    CloseAndExpectExit(s);
}

TEST_CASE("Help: at the root of a drive the help file is <drive>\\res\\Help.chm") {
    const std::string backing = TempFolder("help-drive-root");
    DriveMapping drive(backing);
    REQUIRE_MSG(drive.Mapped(), "cannot map a drive letter: " + drive.Problem());
    REQUIRE_MSG(FolderExists(drive.Device() + "\\"), drive.Device() + "\\ cannot be reached");
    const std::string exe = InstallCopy(drive.Device() + "\\");
    REQUIRE_EQ(exe, drive.Device() + "\\Morvane.exe");

    HelpRecorder recorder(TempFolder("help-drive-root-log"));
    REQUIRE_MSG(recorder.Registered(), recorder.Problem());
    Session s = Start(exe);
    REQUIRE(Click(s.main, kHelpButton));
    ExpectRequests(recorder, 1, drive.Device() + "\\res\\Help.chm", "the Help button");
    CloseAndExpectExit(s);
}

TEST_CASE("Help: a missing help file is not reported; the window goes on") {
    const std::string exe = InstallCopy(TempFolder("help-missing"));
    REQUIRE(DeleteFileA(HelpPathOf(exe).c_str()));
    HelpRecorder recorder(TempFolder("help-missing-log"));
    REQUIRE_MSG(recorder.Registered(), recorder.Problem());
    Session s = Start(exe);
    REQUIRE(Click(s.main, kHelpButton));
    REQUIRE(PressKey(s.main, VK_F1));
    ShowTextPage(s.main);
    CHECK(ExpectNoMessageBox(s.app, 1500));
    Note(std::to_string(recorder.Requests().size()) + " request(s) reached the viewer");
    CHECK_MSG(s.app.Running() && IsWindowEnabled(s.main), "the main window does not go on");
    CloseAndExpectExit(s);
}
