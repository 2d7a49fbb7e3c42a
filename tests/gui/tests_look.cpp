// The finished look: what the skin gives the main window and its buttons,
// the splash card that greets the user, and what happens when the skin
// cannot be used.
#include <windows.h>

#include <cstring>
#include <string>

#include "driver/driver.h"
#include "look_support.h"
#include "morvane_expect.h"
#include "morvane_session.h"
#include "morvane_steps.h"

using namespace gui;
using namespace morvane;

namespace {

// The skin paints its title band and the tab of the page on show in strong
// blues; a window the skin does not paint shows the system's grey face, and
// a tab that is not selected is nearly white.
bool IsStrongBlue(long rgb) {
    if (rgb < 0) return false;
    const long red = rgb >> 16 & 0xFF, green = rgb >> 8 & 0xFF, blue = rgb & 0xFF;
    return blue >= red + 60 && blue >= green + 20;
}

std::string Hex(UINT_PTR value) {
    char text[32];
    wsprintfA(text, "0x%lX", static_cast<unsigned long>(value));
    return text;
}

// The splash card has come and gone (it exists, hidden at first, from the
// start of the main window until its time is up).
bool WaitSplashGone(const App& app) {
    return WaitUntil([&] { return !SplashWindowExists(app); }, kUiTimeoutMs,
                     "the splash card to go away");
}

// Saves look-splash.bmp, a picture of the screen with the card on it, for
// people to look at: the last capture after which the card was still there
// (the first ones may predate its painting).
void SaveSplashScreenshot(const App& app) {
    const std::string kept = JoinPath(RunPaths().screenshots, "look-splash.bmp");
    bool saved = false;
    WaitUntil(
        [&] {
            if (!VisibleSplash(app)) return true;
            const std::string shot = Screenshot("look-splash-capture");
            if (!shot.empty() && VisibleSplash(app)) saved = CopyOneFile(shot, kept) || saved;
            if (!shot.empty()) DeleteFileA(shot.c_str());
            return false;
        },
        kUiTimeoutMs, "the splash card to go away");
    if (!saved) Note("the splash card went away before a screenshot could show it");
}

// Every button's text, asked of the button (WM_GETTEXT) and as another
// program reads it without asking (GetWindowText, as accessibility tools
// fall back to): the name a screen reader announces.
void CheckCaptions(HWND main) {
    for (const SkinnedButton& button : kSkinnedButtons) {
        CHECK_MSG(GetText(main, button.id) == button.caption,
                  "button " + std::to_string(button.id) + " (element " + button.element +
                      ") reads " + Show(GetText(main, button.id)) + ", expected " +
                      Show(button.caption));
        CHECK_MSG(GetWindowTextOf(Control(main, button.id)) == button.caption,
                  "button " + std::to_string(button.id) + " has the window text " +
                      Show(GetWindowTextOf(Control(main, button.id))) + " for other programs");
    }
}

// The letter after the '&' of a button's caption: Alt and that letter press it.
WORD MnemonicKey(int id) {
    for (const SkinnedButton& button : kSkinnedButtons) {
        if (button.id != id) continue;
        const char* mark = std::strchr(button.caption, '&');
        REQUIRE_MSG(mark && mark[1],
                    std::string("the caption ") + button.caption + " has no mnemonic");
        const char letter = mark[1];  // virtual keys of letters are the capitals
        return static_cast<WORD>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
    }
    FAIL("no skinned button " + std::to_string(id));
    return 0;
}

void PressMnemonic(HWND main, int id) { REQUIRE(PressChord(main, {VK_MENU, MnemonicKey(id)})); }

bool OnTextPage(HWND main) {
    return IsVisible(main, kMessageBox) && IsVisible(main, kLoadText) && IsVisible(main, kHide) &&
           !IsVisible(main, kOpenImage) && !IsVisible(main, kReveal);
}

bool OnImagePage(HWND main) {
    return !IsVisible(main, kMessageBox) && !IsVisible(main, kLoadText) &&
           !IsVisible(main, kHide) && IsVisible(main, kOpenImage) && IsVisible(main, kReveal);
}

// Alt and a letter, then the file dialog that command opens.
HWND OpenDialogByMnemonic(Session& s, int id) {
    PressMnemonic(s.main, id);
    HWND dialog = WaitForDialog(s.app, "Open");
    REQUIRE_MSG(dialog,
                "Alt and the mnemonic of button " + std::to_string(id) + " opened no file dialog");
    return dialog;
}

// A point of the saved screenshot of `main`, given in `main`'s client
// coordinates.
long PixelAtClient(const std::string& shot, HWND main, POINT point) {
    const RECT window = ScreenRect(main);
    ClientToScreen(main, &point);
    return PixelOf(shot, point.x - window.left, point.y - window.top);
}

// A point inside a tab's face, left of its glyph and caption.
long TabFace(const std::string& shot, HWND main, int tab) {
    RECT rect = ScreenRect(Control(main, tab));
    POINT point{rect.left + 5, rect.top + 10};
    ScreenToClient(main, &point);
    return PixelAtClient(shot, main, point);
}

// Shoots the main window and checks that the skin painted it: the title
// band, and the tab of the page on show drawn selected, the other not.
void ShootSkinned(const std::string& name, HWND main, int selectedTab, int otherTab) {
    const std::string shot = SteadyScreenshot(name, main);
    REQUIRE_MSG(!shot.empty(), "the screenshot " + name + " was not saved");
    RECT client{};
    GetClientRect(main, &client);
    const long band = PixelAtClient(shot, main, POINT{client.right / 2, 4});
    CHECK_MSG(IsStrongBlue(band), name + ": the title band is not painted by the skin (colour " +
                                      Hex(static_cast<UINT_PTR>(band)) + ")");
    const long selected = TabFace(shot, main, selectedTab), other = TabFace(shot, main, otherTab);
    CHECK_MSG(IsStrongBlue(selected), name +
                                          ": the tab of the page on show is not drawn selected "
                                          "(colour " +
                                          Hex(static_cast<UINT_PTR>(selected)) + ")");
    CHECK_MSG(!IsStrongBlue(other), name + ": the tab of the hidden page is drawn selected");
}

// Starts `exe`, whose skin cannot be used, and expects exactly one message
// box saying so, owned by the main window, after the splash calls; once it
// is answered the process must end without showing anything else.
void ExpectSkinFailure(const std::string& exe, const std::string& shot) {
    App app = App::Start(exe);
    // The splash steps run before the skin is tried: by the time the message
    // box is up, a card with the splash file's title has been made (hidden,
    // as the window never shows, and gone again once its time is up).
    bool cardMade = false;
    MessageBoxInfo box;
    WaitUntil(
        [&] {
            for (HWND card : SplashWindows(app))
                cardMade = cardMade || GetWindowTextOf(card) == kSplashTitle;
            const std::vector<MessageBoxInfo> boxes = OpenMessageBoxes(app);
            if (!boxes.empty()) box = boxes.front();
            return static_cast<bool>(box);
        },
        kStartTimeoutMs, "a message box");
    REQUIRE_MSG(box, "no message box appeared");
    CHECK_EQ(box.text, std::string(kSkinFailed));
    CHECK_EQ(box.caption, std::string(kMainCaption));
    CHECK_EQ(OpenMessageBoxes(app).size(), static_cast<size_t>(1));

    // Owned by the main window: the dialog that hosts the two controls.
    HWND owner = Owner(box.hwnd);
    REQUIRE_MSG(owner && IsDialogClass(owner) && Control(owner, kSkinControl) &&
                    Control(owner, kSplashControl),
                "the message box is not owned by the main window");
    CHECK_EQ(WindowCaption(owner), std::string(kMainCaption));
    CHECK_MSG(cardMade,
              "the splash control was not handed its file and shown before the skin was tried "
              "(no splash card was made)");

    // OK alone, and no icon.
    CHECK_MSG(IsVisible(box.hwnd, IDOK), "the message box has no OK button");
    for (int other : {IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO}) {
        CHECK_MSG(!IsVisible(box.hwnd, other),
                  "the message box shows button " + std::to_string(other));
    }
    for (HWND child : Children(box.hwnd)) {
        if (IsWindowVisible(child) && ClassName(child) == "Static" &&
            (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            CHECK_MSG(SendMessageA(child, STM_GETICON, 0, 0) == 0, "the message box shows an icon");
        }
    }
    if (!shot.empty()) Screenshot(shot, box.hwnd);

    REQUIRE(AnswerMessageBox(box));
    bool anotherBox = false;
    CHECK(WaitUntil(
        [&] {
            anotherBox = anotherBox || !OpenMessageBoxes(app).empty();
            return anotherBox || !app.Running();
        },
        kExitTimeoutMs, "the process to end after the message"));
    CHECK_MSG(!anotherBox, "a second message box appeared");
    REQUIRE_MSG(app.WaitExit(), "the process did not end after the message");
    CHECK_MSG(app.Windows().empty(), "a window survived the process");
}

// The text of a skin file without the section `[name]` (up to the next one).
std::string WithoutSection(const std::string& skin, const std::string& name) {
    const size_t start = skin.find("[" + name + "]");
    if (start == std::string::npos) return skin;
    size_t end = skin.find("\n[", start);
    end = end == std::string::npos ? skin.size() : end + 1;
    return skin.substr(0, start) + skin.substr(end);
}

}  // namespace

TEST_CASE("Skin: every button carries the caption of its skin element") {
    Session s = Start();
    CheckCaptions(s.main);
    CHECK_MSG(!IsEnabled(s.main, kReveal), "Reveal should be disabled");
    CHECK_MSG(!IsEnabled(s.main, kHide), "Hide should be disabled");
    for (int id :
         {kClose, kOpenImage, kLoadText, kImagePageButton, kTextPageButton, kAbout, kHelpButton}) {
        CHECK_MSG(IsEnabled(s.main, id), "button " + std::to_string(id) + " should be enabled");
    }
    CHECK(ExpectNoMessageBox(s.app, 500));
    CloseAndExpectExit(s);
}

TEST_CASE("Skin: Alt and the underlined letter of each button press that button") {
    const std::string bmp = JoinPath(TempFolder("mnemonics"), "plain.bmp");
    REQUIRE(WriteWholeFile(bmp, PlainImage(40, 30, 17)));
    Session s = Start();

    PressMnemonic(s.main, kTextPageButton);
    REQUIRE(WaitUntil([&] { return OnTextPage(s.main); }, kUiTimeoutMs, "the text page"));
    HWND loadText = OpenDialogByMnemonic(s, kLoadText);
    REQUIRE(FileDialogCancel(loadText));
    REQUIRE(WaitClosed(loadText));
    PressMnemonic(s.main, kImagePageButton);
    REQUIRE(WaitUntil([&] { return OnImagePage(s.main); }, kUiTimeoutMs, "the image page"));

    HWND openImage = OpenDialogByMnemonic(s, kOpenImage);
    REQUIRE_MSG(FileDialogChoose(openImage, bmp), "the file dialog did not take " + bmp);
    REQUIRE(WaitUntil([&] { return IsEnabled(s.main, kReveal) && IsEnabled(s.main, kHide); },
                      kUiTimeoutMs, "Reveal and Hide to become enabled"));
    REQUIRE_MSG(Settle(s.main), "the main window does not answer");
    PressMnemonic(s.main, kReveal);
    ExpectMessage(s, kNoCurtainedData, "Alt and the mnemonic of Reveal");

    PressMnemonic(s.main, kTextPageButton);
    REQUIRE(WaitUntil([&] { return OnTextPage(s.main); }, kUiTimeoutMs, "the text page"));
    PressMnemonic(s.main, kHide);
    ExpectMessage(s, kNoTextToCurtain, "Alt and the mnemonic of Hide");

    PressMnemonic(s.main, kAbout);
    HWND about = WaitForDialog(s.app, kAboutCaption);
    REQUIRE_MSG(about, "Alt and the mnemonic of About opened no about box");
    REQUIRE(Post(about, WM_COMMAND, IDOK));
    REQUIRE(WaitClosed(about));
    ExpectNothingOpen(s, "after the about box");

    PressMnemonic(s.main, kClose);
    ExpectExit(s, "Alt and the mnemonic of Close");
}

TEST_CASE("Skin: the skinned window on the image page and on the text page (screenshots)") {
    Session s = Start();
    REQUIRE(WaitSplashGone(s.app));
    ShootSkinned("look-image-page", s.main, kImagePageButton, kTextPageButton);
    REQUIRE(Click(s.main, kTextPageButton));
    REQUIRE(WaitUntil(
        [&] {
            return IsVisible(s.main, kMessageBox) && IsVisible(s.main, kLoadText) &&
                   IsVisible(s.main, kHide) && !IsVisible(s.main, kOpenImage) &&
                   !IsVisible(s.main, kReveal);
        },
        kUiTimeoutMs, "the text page"));
    ShootSkinned("look-text-page", s.main, kTextPageButton, kImagePageButton);
    // The page switch keeps every caption, on the hidden buttons too.
    CheckCaptions(s.main);
    CloseAndExpectExit(s);
}

TEST_CASE("Splash: the splash card shows over the new window and goes away by itself") {
    App app = App::Start(RunPaths().exe);
    HWND splash = app.WaitForWindow(
        [](HWND window) { return IsWindowVisible(window) && ClassName(window) == kSplashClass; },
        kStartTimeoutMs, "the splash card");
    REQUIRE_MSG(splash != nullptr, "no splash card appeared");
    HWND main = app.MainWindow();
    REQUIRE_MSG(main != nullptr, "the main window did not appear");

    // While it shows, the main window keeps the focus on the image-page
    // button and stays enabled; the card lies over the window's middle.
    CHECK_EQ(FocusedControlId(main), kImagePageButton);
    CHECK_MSG(IsWindowEnabled(main), "the main window is disabled under the splash card");
    CHECK_MSG(GetForegroundWindow() != splash, "the splash card took the foreground");
    // The card of the splash file: the window handed it over, then showed it.
    CHECK_EQ(GetWindowTextOf(splash), std::string(kSplashTitle));
    const RECT card = ScreenRect(splash), window = ScreenRect(main);
    const POINT middle{(card.left + card.right) / 2, (card.top + card.bottom) / 2};
    CHECK_MSG(PtInRect(&window, middle), "the splash card is not over the main window");
    // The main window with the card over it, while it lasts.
    SaveSplashScreenshot(app);

    CHECK(WaitSplashGone(app));
    CHECK_MSG(IsWindowVisible(main) && app.Running(), "the main window went with the splash card");
    CHECK_EQ(FocusedControlId(main), kImagePageButton);
    Session s{std::move(app), main};
    CloseAndExpectExit(s);
}

TEST_CASE("Splash: the main window takes a click while the splash card shows") {
    App app = App::Start(RunPaths().exe);
    HWND main = app.MainWindow();
    REQUIRE_MSG(main != nullptr, "the main window did not appear");
    HWND splash = app.WaitForWindow(
        [](HWND window) { return IsWindowVisible(window) && ClassName(window) == kSplashClass; },
        kUiTimeoutMs, "the splash card");
    REQUIRE_MSG(splash != nullptr, "no splash card appeared");
    REQUIRE(Click(main, kTextPageButton));
    CHECK(WaitUntil([&] { return IsVisible(main, kMessageBox) && IsVisible(main, kLoadText); },
                    kUiTimeoutMs, "the text page"));
    CHECK(WaitSplashGone(app));
    CHECK(ExpectNoMessageBox(app, 500));
    Session s{std::move(app), main};
    CloseAndExpectExit(s);
}

TEST_CASE("Skin failure: a missing skin file is reported once, then Morvane ends") {
    const std::string exe = InstallCopy(TempFolder("skin-missing"));
    REQUIRE(DeleteFileA(JoinPath(ResFolderOf(exe), kSkinFile).c_str()));
    ExpectSkinFailure(exe, "look-skin-failure");
}

TEST_CASE("Skin failure: a malformed skin file is reported once, then Morvane ends") {
    const std::string exe = InstallCopy(TempFolder("skin-malformed"));
    REQUIRE(
        WriteWholeFile(JoinPath(ResFolderOf(exe), kSkinFile),
                       "[Skin]\r\nFormat = 1\r\nName = torn\r\n[Window\r\nBackground = blue\r\n"));
    ExpectSkinFailure(exe, "");
}

// A skin file that still reads but would leave buttons blank: cut short
// before its elements, or without the element of one button.
TEST_CASE("Skin failure: a skin that leaves a button without its caption is reported once") {
    const std::string shipped = ReadWholeFile(JoinPath(ResFolderOf(RunPaths().exe), kSkinFile));
    const size_t elements = shipped.find("\n[Element.");  // the first section, not a comment
    REQUIRE_MSG(elements != std::string::npos, "the skin has no elements");
    const std::string withoutAbout = WithoutSection(shipped, "Element.Button5");
    REQUIRE_MSG(withoutAbout.size() < shipped.size(), "the skin has no [Element.Button5]");
    const struct {
        const char* folder;
        std::string skin;
    } skins[] = {{"skin-cut-short", shipped.substr(0, elements)},
                 {"skin-without-about", withoutAbout}};
    for (const auto& broken : skins) {
        Note(broken.folder);
        const std::string exe = InstallCopy(TempFolder(broken.folder));
        REQUIRE(WriteWholeFile(JoinPath(ResFolderOf(exe), kSkinFile), broken.skin));
        ExpectSkinFailure(exe, "");
    }
}

TEST_CASE("Skin failure: a folder in place of the skin file is reported once, then Morvane ends") {
    const std::string exe = InstallCopy(TempFolder("skin-folder"));
    const std::string skinPath = JoinPath(ResFolderOf(exe), kSkinFile);
    REQUIRE(DeleteFileA(skinPath.c_str()));
    REQUIRE(MakeFolders(skinPath));
    ExpectSkinFailure(exe, "");
}
