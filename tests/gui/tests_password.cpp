// Password: the dialog that asks for a new password when a message is hidden
// and checks the password when one is revealed.
#include <string>

#include "driver/driver.h"
#include "morvane_expect.h"
#include "morvane_session.h"
#include "morvane_steps.h"

using namespace gui;
using namespace morvane;

namespace {

// An image that can hold a short message, opened, with a message typed on
// the text page: ready for Hide.
Session StartReadyToHide(const std::string& folderName) {
    const std::string folder = TempFolder(folderName);
    const std::string image = JoinPath(folder, "plain.bmp");
    REQUIRE(WriteWholeFile(image, PlainImage(64, 48, 11)));
    Session s = Start();
    OpenReadableImage(s, image);
    ShowTextPage(s.main);
    REQUIRE(SetText(s.main, kMessageBox, "A short note."));
    return s;
}

// Clicks Hide and waits for the dialog in new-password mode.
HWND OpenNewPasswordDialog(Session& s) {
    REQUIRE(Click(s.main, kHide));
    return WaitForPasswordDialog(s);
}

// An image hidden by morvane-cli.exe under `password`, opened in the window.
Session StartWithHiddenMessage(const std::string& folderName, const std::string& message,
                               const std::string& password) {
    const std::string folder = TempFolder(folderName);
    const std::string plain = JoinPath(folder, "plain.bmp");
    const std::string hidden = JoinPath(folder, "hidden.bmp");
    const std::string messageFile = JoinPath(folder, "message.txt");
    REQUIRE(WriteWholeFile(plain, PlainImage(80, 60, 23)));
    REQUIRE(WriteWholeFile(messageFile, message));
    ProgramResult hide = RunCli("hide --image \"" + plain + "\" --out \"" + hidden +
                                    "\" --message-file \"" + messageFile + "\"",
                                password);
    REQUIRE_MSG(hide.finished && hide.exitCode == 0, "morvane-cli.exe hide failed: " + hide.errors);
    Session s = Start();
    OpenReadableImage(s, hidden);
    return s;
}

// Submits `typed` in verify mode and expects the refusal, after which the
// password box is empty and the dialog still open.
void ExpectRefused(Session& s, HWND dialog, const std::string& typed) {
    SubmitPassword(dialog, typed);
    ExpectMessage(s, kInvalidPassword, "verify with \"" + typed + "\"");
    CHECK_MSG(IsWindowVisible(dialog), "the dialog closed after \"" + typed + "\"");
    CHECK_MSG(GetText(dialog, kPasswordBox).empty(),
              "the password box was not emptied after \"" + typed + "\"");
}

}  // namespace

TEST_CASE("Password: a new password is typed twice, the caret starts in the password box") {
    Session s = StartReadyToHide("password-new-layout");
    HWND dialog = OpenNewPasswordDialog(s);
    CHECK_EQ(WindowCaption(dialog), std::string(kPasswordCaption));
    CHECK_MSG(IsVisible(dialog, kConfirmBox), "the confirm box is hidden");
    CHECK_MSG(IsVisible(dialog, kConfirmLabel), "the confirm label is hidden");
    CHECK_EQ(GetText(dialog, kPasswordLabel), std::string("Password :"));
    CHECK_EQ(GetText(dialog, kConfirmLabel), std::string("Confirm Pw :"));
    CHECK_EQ(GetText(dialog, IDOK), std::string("OK"));
    CHECK_EQ(GetText(dialog, kPasswordCancel), std::string("Cancel"));
    CHECK(WaitUntil([&] { return FocusedControlId(dialog) == kPasswordBox; }, kUiTimeoutMs,
                    "the focus in the password box"));
    CHECK_MSG(GetWindowLongA(Control(dialog, kPasswordBox), GWL_STYLE) & ES_PASSWORD,
              "the password box does not mask what is typed");
    CHECK_MSG(GetWindowLongA(Control(dialog, kConfirmBox), GWL_STYLE) & ES_PASSWORD,
              "the confirm box does not mask what is typed");
    REQUIRE(Click(dialog, kPasswordCancel));
    REQUIRE(WaitClosed(dialog));
    ExpectNothingOpen(s, "after Cancel");
    CloseAndExpectExit(s);
}

TEST_CASE("Password: a new password is judged by its length first, then by its confirmation") {
    Session s = StartReadyToHide("password-new-rules");
    HWND dialog = OpenNewPasswordDialog(s);

    struct Attempt {
        const char* password;
        const char* confirm;
        const char* message;
    };
    const Attempt refused[] = {
        {"seven77", "seven77", kPasswordTooShort},
        {"short", "different", kPasswordTooShort},  // length comes before the match
        {"", "", kPasswordTooShort},
        {"seventeen-bytes-x", "seventeen-bytes-x", kPasswordTooLong},
        {"Harbour-Lights-9", "harbour-lights-9", kPasswordMismatch},  // exact comparison
        {"eight888", "eight889", kPasswordMismatch},
    };
    for (const Attempt& a : refused) {
        const std::string when = std::string("\"") + a.password + "\" / \"" + a.confirm + "\"";
        SubmitPassword(dialog, a.password, a.confirm);
        ExpectMessage(s, a.message, when);
        // One message only; the dialog stays open with both boxes as typed.
        REQUIRE_MSG(Settle(s.main), when + ": no answer");
        CHECK_MSG(OpenMessageBoxes(s.app).empty(), when + ": a second message box is open");
        CHECK_MSG(IsWindowVisible(dialog), when + ": the dialog closed");
        CHECK_EQ(GetText(dialog, kPasswordBox), std::string(a.password));
        CHECK_EQ(GetText(dialog, kConfirmBox), std::string(a.confirm));
    }

    // Eight bytes with the same confirmation are accepted: the save dialog follows.
    SubmitPassword(dialog, "eight888", "eight888");
    REQUIRE_MSG(WaitClosed(dialog), "an 8-byte password was refused");
    HWND save = WaitForDialog(s.app, "Save As");
    REQUIRE_MSG(save != nullptr, "no save dialog after an accepted password");
    REQUIRE(FileDialogCancel(save));

    // So are sixteen.
    dialog = OpenNewPasswordDialog(s);
    SubmitPassword(dialog, "sixteen-bytes-pw", "sixteen-bytes-pw");
    REQUIRE_MSG(WaitClosed(dialog), "a 16-byte password was refused");
    save = WaitForDialog(s.app, "Save As");
    REQUIRE_MSG(save != nullptr, "no save dialog after an accepted password");
    REQUIRE(FileDialogCancel(save));
    ExpectNothingOpen(s, "after the save dialog was cancelled");
    CloseAndExpectExit(s);
}

TEST_CASE("Password: Enter acts as OK; Esc, the close box and Cancel end the hide") {
    Session s = StartReadyToHide("password-keys");

    // Enter in either box is OK.
    HWND dialog = OpenNewPasswordDialog(s);
    REQUIRE(SetText(dialog, kPasswordBox, "seven77"));
    REQUIRE(SetText(dialog, kConfirmBox, "seven77"));
    REQUIRE(FocusControl(dialog, kConfirmBox));
    REQUIRE(PostKey(dialog, VK_RETURN));
    ExpectMessage(s, kPasswordTooShort, "Enter in the confirm box");
    REQUIRE(FocusControl(dialog, kPasswordBox));
    REQUIRE(PostKey(dialog, VK_RETURN));
    ExpectMessage(s, kPasswordTooShort, "Enter in the password box");

    // Esc cancels: no save dialog, nothing else.
    REQUIRE(FocusControl(dialog, kConfirmBox));
    REQUIRE(PostKey(dialog, VK_ESCAPE));
    REQUIRE_MSG(WaitClosed(dialog), "Esc did not close the dialog");
    ExpectNothingOpen(s, "after Esc");

    // The close box cancels.
    dialog = OpenNewPasswordDialog(s);
    REQUIRE(SetText(dialog, kPasswordBox, "eight888"));
    REQUIRE(SetText(dialog, kConfirmBox, "eight888"));
    REQUIRE(Post(dialog, WM_SYSCOMMAND, SC_CLOSE, 0));
    REQUIRE_MSG(WaitClosed(dialog), "the close box did not close the dialog");
    ExpectNothingOpen(s, "after the close box");

    // And so does the Cancel button, even with an acceptable password typed.
    dialog = OpenNewPasswordDialog(s);
    REQUIRE(SetText(dialog, kPasswordBox, "eight888"));
    REQUIRE(SetText(dialog, kConfirmBox, "eight888"));
    REQUIRE(Click(dialog, kPasswordCancel));
    REQUIRE_MSG(WaitClosed(dialog), "Cancel did not close the dialog");
    ExpectNothingOpen(s, "after Cancel");

    // Nothing was hidden: the image still holds no password record, so
    // Reveal asks for nothing.
    ShowImagePage(s.main);
    REQUIRE(Click(s.main, kReveal));
    ExpectMessage(s, kNoCurtainedData, "Reveal after the cancels");
    ExpectNothingOpen(s, "after Reveal");
    CloseAndExpectExit(s);
}

TEST_CASE("Password: verify mode asks once and lets the user try again until right") {
    const std::string message = "The key is under the blue pot.";
    Session s = StartWithHiddenMessage("password-verify", message, "harbour-lights-9");
    REQUIRE(Click(s.main, kReveal));
    HWND dialog = WaitForPasswordDialog(s);
    CHECK_MSG(!IsVisible(dialog, kConfirmBox), "verify mode shows the confirm box");
    CHECK_MSG(!IsVisible(dialog, kConfirmLabel), "verify mode shows the confirm label");
    CHECK(WaitUntil([&] { return FocusedControlId(dialog) == kPasswordBox; }, kUiTimeoutMs,
                    "the focus in the password box"));

    ExpectRefused(s, dialog, "wrong-password");
    ExpectRefused(s, dialog, "");
    ExpectRefused(s, dialog, "harbour");    // the first 7 bytes only
    ExpectRefused(s, dialog, "Harbour-l");  // letter case counts
    // No length rule in verify mode: only the first 8 bytes count.
    SubmitPassword(dialog, "harbour-and-a-much-longer-tail");
    REQUIRE_MSG(WaitClosed(dialog), "a password sharing the first 8 bytes was refused");
    ExpectNothingOpen(s, "after the accepted password");

    // Reveal stays on the image page; the text is on the text page.
    CHECK_MSG(IsVisible(s.main, kOpenImage) && !IsVisible(s.main, kMessageBox),
              "Reveal switched the page");
    ShowTextPage(s.main);
    CHECK_EQ(GetText(s.main, kMessageBox), message);
    CloseAndExpectExit(s);
}

TEST_CASE("Password: cancelling the check keeps the message box's old text") {
    Session s = StartWithHiddenMessage("password-verify-cancel", "Hidden words.", "eight888");
    const std::string old = "Text typed before the reveal\r\nstays.";
    REQUIRE(SetText(s.main, kMessageBox, old));

    REQUIRE(Click(s.main, kReveal));
    HWND dialog = WaitForPasswordDialog(s);
    ExpectRefused(s, dialog, "eight887");
    REQUIRE(SetText(dialog, kPasswordBox, "eight888"));
    REQUIRE(Click(dialog, kPasswordCancel));
    REQUIRE_MSG(WaitClosed(dialog), "Cancel did not close the dialog");
    ExpectNothingOpen(s, "after Cancel");
    CHECK_EQ(GetText(s.main, kMessageBox), old);

    REQUIRE(Click(s.main, kReveal));
    dialog = WaitForPasswordDialog(s);
    REQUIRE(FocusControl(dialog, kPasswordBox));
    REQUIRE(PostKey(dialog, VK_ESCAPE));
    REQUIRE_MSG(WaitClosed(dialog), "Esc did not close the dialog");
    ExpectNothingOpen(s, "after Esc");
    CHECK_EQ(GetText(s.main, kMessageBox), old);

    // Enter with the right password is OK.
    REQUIRE(Click(s.main, kReveal));
    dialog = WaitForPasswordDialog(s);
    REQUIRE(SetText(dialog, kPasswordBox, "eight888"));
    REQUIRE(FocusControl(dialog, kPasswordBox));
    REQUIRE(PostKey(dialog, VK_RETURN));
    REQUIRE_MSG(WaitClosed(dialog), "Enter did not accept the right password");
    ExpectNothingOpen(s, "after Enter");
    CHECK_EQ(GetText(s.main, kMessageBox), std::string("Hidden words."));
    CloseAndExpectExit(s);
}

// Under the code page 1252 every Cyrillic letter would become "?": the
// image below is hidden under eight real question marks, which such a
// password must not open, and no new password may be made of such letters.
TEST_CASE("Password: characters the code page lacks never match and make no new password") {
    RequireWesternCodePage();
    Session s = StartWithHiddenMessage("password-code-page", "Behind question marks.", "????????");
    REQUIRE(Click(s.main, kReveal));
    HWND dialog = WaitForPasswordDialog(s);
    REQUIRE(
        SetTextUtf16(dialog, kPasswordBox, L"\u043f\u0430\u0440\u043e\u043b\u044c\u043f\u0430"));
    REQUIRE(Click(dialog, IDOK));
    ExpectMessage(s, kInvalidPassword, "a Cyrillic password in verify mode");
    CHECK_MSG(IsWindowVisible(dialog), "the dialog closed after a Cyrillic password");
    SubmitPassword(dialog, "????????");
    REQUIRE_MSG(WaitClosed(dialog), "the real question marks were refused");
    ShowTextPage(s.main);
    CHECK_EQ(GetText(s.main, kMessageBox), std::string("Behind question marks."));

    // New password: the characters are refused before the length, both
    // boxes keep them; a confirmation of them never equals an exact password.
    const std::wstring cyrillic = L"\u043f\u0430\u0440\u043e\u043b\u044c\u043f\u0430\u0440\u043e";
    REQUIRE(Click(s.main, kHide));
    dialog = WaitForPasswordDialog(s);
    REQUIRE(SetTextUtf16(dialog, kPasswordBox, cyrillic));
    REQUIRE(SetTextUtf16(dialog, kConfirmBox, cyrillic));
    REQUIRE(Click(dialog, IDOK));
    ExpectMessage(s, kPasswordCharacters, "a Cyrillic new password");
    CHECK_MSG(IsWindowVisible(dialog), "the dialog closed after a Cyrillic new password");
    CHECK(GetTextUtf16(dialog, kPasswordBox) == cyrillic);
    REQUIRE(SetText(dialog, kPasswordBox, "??????????"));
    REQUIRE(Click(dialog, IDOK));
    ExpectMessage(s, kPasswordMismatch, "question marks confirmed in Cyrillic");
    REQUIRE(Click(dialog, kPasswordCancel));
    REQUIRE(WaitClosed(dialog));
    ExpectNothingOpen(s, "after Cancel");
    CloseAndExpectExit(s);
}
