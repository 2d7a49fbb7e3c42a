// Sealed messages in the window: Seal on the text page, Unseal on the image
// page, on bitmaps and PNG pictures, and the files they trade with
// morvane-cli.exe seal and unseal.
#include <string>

#include "driver/driver.h"
#include "morvane_expect.h"
#include "morvane_session.h"
#include "morvane_steps.h"
#include "png_file.h"

using namespace gui;
using namespace morvane;

namespace {

// Deriving the key takes a few seconds under Wine's CNG.
constexpr unsigned kDerivationMs = 60000;

const char kPhrase[] = "lantern over the quiet harbour";

std::string PngPicture(const std::string& path, uint32_t width, uint32_t height, uint32_t seed) {
    const Bytes file = PngFile(RandomPngImage(width, height, 2, seed));
    REQUIRE(WriteWholeFile(path, std::string(file.begin(), file.end())));
    return path;
}

std::string BitmapPicture(const std::string& path, int width, int height, uint32_t seed) {
    REQUIRE(WriteWholeFile(path, MakeBitmap(width, height, seed)));
    return path;
}

HWND WaitForPassPhraseDialog(Session& s) {
    HWND dialog = WaitForDialog(s.app, kPassPhraseCaption);
    REQUIRE_MSG(dialog != nullptr, "the pass-phrase dialog did not open");
    return dialog;
}

// Seal on the text page with `message` up to the save dialog, which it returns.
HWND SealUpToSaveDialog(Session& s, const std::wstring& message, const std::string& phrase) {
    ShowTextPage(s.main);
    REQUIRE(SetTextUtf16(s.main, kMessageBox, message));
    REQUIRE(Click(s.main, kSeal));
    HWND dialog = WaitForPassPhraseDialog(s);
    CHECK_MSG(IsVisible(dialog, kPassPhraseConfirm), "a new pass phrase is not asked twice");
    REQUIRE(SetText(dialog, kPassPhraseBox, phrase));
    REQUIRE(SetText(dialog, kPassPhraseConfirm, phrase));
    REQUIRE(Click(dialog, IDOK));
    REQUIRE_MSG(WaitClosed(dialog, kDerivationMs), "the pass-phrase dialog did not accept it");
    HWND save = WaitForDialog(s.app, "Save As", kDerivationMs);
    REQUIRE_MSG(save != nullptr, "the save dialog did not open after sealing");
    // The file dialog may show before its file-name box is there.
    REQUIRE_MSG(WaitUntil([&] { return Control(save, kFileNameBox) != nullptr && Settle(save); },
                          kUiTimeoutMs, "the save dialog's file-name box"),
                "the save dialog has no file-name box");
    return save;
}

// Unseal on the image page: a wrong pass phrase first, which must leave the
// dialog open, then `phrase`. The message box's text afterwards.
std::wstring UnsealWith(Session& s, const std::string& phrase) {
    REQUIRE(Click(s.main, kUnseal));
    HWND dialog = WaitForPassPhraseDialog(s);
    CHECK_MSG(!IsVisible(dialog, kPassPhraseConfirm), "opening asks for a confirmation");
    REQUIRE(SetText(dialog, kPassPhraseBox, "not the pass phrase"));
    REQUIRE(Click(dialog, IDOK));
    ExpectMessage(s, kNoSealedMessageOpens, "a wrong pass phrase");
    CHECK_MSG(IsWindow(dialog) && IsWindowVisible(dialog),
              "the pass-phrase dialog closed after a wrong pass phrase");
    CHECK_EQ(GetText(dialog, kPassPhraseBox), std::string(""));
    REQUIRE(SetText(dialog, kPassPhraseBox, phrase));
    REQUIRE(Click(dialog, IDOK));
    REQUIRE_MSG(WaitClosed(dialog, kDerivationMs), "the right pass phrase did not open it");
    REQUIRE_MSG(Settle(s.main), "the main window does not answer");
    CHECK_MSG(IsVisible(s.main, kUnseal) && !IsVisible(s.main, kMessageBox),
              "Unseal switched the page");
    return GetTextUtf16(s.main, kMessageBox);
}

// What morvane-cli.exe unseal prints for `image` (without its line break).
std::string CliUnseal(const std::string& image, const std::string& phrase) {
    ProgramResult run = RunCli("unseal --image \"" + image + "\"", phrase);
    CHECK_MSG(
        run.finished && run.exitCode == 0,
        "morvane-cli.exe unseal failed (" + std::to_string(run.exitCode) + "): " + run.errors);
    std::string text = run.output;
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    return text;
}

}  // namespace

TEST_CASE(
    "Seal: a typed message sealed into a bitmap and a PNG opens in the window and in the CLI") {
    const std::string folder = TempFolder("seal-round-trip");
    // Beyond the 8-bit code page: sealed messages keep every character.
    const std::wstring message = L"Meet at the mill, caf\u00e9 \u0416\r\nhalf past nine";
    const std::string bitmap = BitmapPicture(JoinPath(folder, "cover.bmp"), 96, 64, 3);
    const std::string png = PngPicture(JoinPath(folder, "cover.png"), 96, 64, 4);
    Session s = Start();

    for (const std::string& cover : {bitmap, png}) {
        const bool isPng = cover == png;
        const std::string sealed = JoinPath(folder, isPng ? "sealed.png" : "sealed.bmp");
        ShowImagePage(s.main);
        OpenImage(s, cover);
        REQUIRE_MSG(IsEnabled(s.main, kUnseal) && IsEnabled(s.main, kSeal),
                    "Seal and Unseal are not enabled after opening " + cover);
        // The picture control takes the size of the bitmap it is given.
        RECT shown = {};
        GetWindowRect(Control(s.main, kPicture), &shown);
        CHECK_MSG(PictureBitmap(s.main) != nullptr && shown.right - shown.left == 330 &&
                      shown.bottom - shown.top == 218,
                  "the picture does not show " + cover + " at 330 x 218");
        SaveAs(s, SealUpToSaveDialog(s, message, kPhrase), sealed);
        const std::string bytes = ReadWholeFile(sealed);
        REQUIRE_MSG(!bytes.empty(), "nothing was saved to " + sealed);
        CHECK_MSG(bytes.compare(0, isPng ? 4 : 2, isPng ? "\x89PNG" : "BM") == 0,
                  sealed + " is not of its cover's format");

        // Into an empty message box, from the saved file.
        REQUIRE(SetText(s.main, kMessageBox, ""));
        ShowImagePage(s.main);
        OpenImage(s, sealed);
        CHECK(UnsealWith(s, kPhrase) == message);
        CHECK_EQ(CliUnseal(sealed, kPhrase), Utf8(message));
    }

    // And the other way: a PNG sealed by morvane-cli.exe opens in the window.
    const std::string byCli = JoinPath(folder, "by-cli.png");
    ProgramResult seal = RunCli("seal --image \"" + png + "\" --out \"" + byCli +
                                    "\" --message \"sealed on the command line\"",
                                kPhrase);
    REQUIRE_MSG(seal.finished && seal.exitCode == 0, "morvane-cli.exe seal failed: " + seal.errors);
    OpenImage(s, byCli);
    CHECK(UnsealWith(s, kPhrase) == L"sealed on the command line");
    CloseAndExpectExit(s);
}

TEST_CASE("Seal: Cancel at each step changes no file and keeps the message box") {
    const std::string folder = TempFolder("seal-cancel");
    const std::string cover = BitmapPicture(JoinPath(folder, "cover.bmp"), 64, 48, 5);
    const std::string before = ReadWholeFile(cover);
    const std::string target = JoinPath(folder, "never.bmp");
    Session s = Start();
    OpenImage(s, cover);

    // At the pass phrase.
    ShowTextPage(s.main);
    REQUIRE(SetText(s.main, kMessageBox, "kept"));
    REQUIRE(Click(s.main, kSeal));
    HWND dialog = WaitForPassPhraseDialog(s);
    REQUIRE(Click(dialog, IDCANCEL));
    REQUIRE(WaitClosed(dialog));
    ExpectNothingOpen(s, "Cancel in the pass-phrase dialog");

    // At the save dialog.
    HWND save = SealUpToSaveDialog(s, L"kept", kPhrase);
    REQUIRE(SetText(save, kFileNameBox, target));
    REQUIRE(FileDialogCancel(save));
    REQUIRE(WaitClosed(save));
    ExpectNothingOpen(s, "Cancel in the save dialog");
    CHECK_MSG(!FileExists(target), "a cancelled save wrote " + target);
    CHECK_MSG(ReadWholeFile(cover) == before, "sealing changed the opened file");

    // At Unseal's pass phrase.
    ShowImagePage(s.main);
    REQUIRE(Click(s.main, kUnseal));
    dialog = WaitForPassPhraseDialog(s);
    REQUIRE(Click(dialog, IDCANCEL));
    REQUIRE(WaitClosed(dialog));
    ExpectNothingOpen(s, "Cancel in Unseal's pass-phrase dialog");
    CHECK_EQ(GetText(s.main, kMessageBox), std::string("kept"));
    CloseAndExpectExit(s);
}

TEST_CASE("Seal: the buttons follow the pages and wait for an opened picture") {
    const std::string cover = BitmapPicture(JoinPath(TempFolder("seal-pages"), "c.bmp"), 32, 32, 6);
    Session s = Start();
    CHECK_MSG(IsVisible(s.main, kUnseal) && !IsVisible(s.main, kSeal), "image page at start");
    CHECK_MSG(!IsEnabled(s.main, kUnseal) && !IsEnabled(s.main, kSeal),
              "enabled before Open image");
    ShowTextPage(s.main);
    REQUIRE(WaitUntil([&] { return IsVisible(s.main, kSeal) && !IsVisible(s.main, kUnseal); },
                      kUiTimeoutMs, "Seal on the text page"));
    ShowImagePage(s.main);
    REQUIRE(WaitUntil([&] { return IsVisible(s.main, kUnseal) && !IsVisible(s.main, kSeal); },
                      kUiTimeoutMs, "Unseal on the image page"));
    OpenImage(s, cover);
    CHECK_MSG(IsEnabled(s.main, kUnseal) && IsEnabled(s.main, kSeal), "disabled after Open image");
    CloseAndExpectExit(s);
}

TEST_CASE("Seal: refusals: no text, a file that is no picture, a short pass phrase") {
    const std::string folder = TempFolder("seal-refusals");
    const std::string notes = JoinPath(folder, "notes.bmp");
    REQUIRE(WriteWholeFile(notes, "these are notes, not a picture"));
    const std::string cover = BitmapPicture(JoinPath(folder, "cover.bmp"), 32, 32, 7);
    Session s = Start();

    OpenImage(s, cover);
    ShowTextPage(s.main);
    REQUIRE(Click(s.main, kSeal));
    ExpectMessage(s, kNothingToSeal, "Seal with an empty message box");

    REQUIRE(SetText(s.main, kMessageBox, "a message"));
    REQUIRE(Click(s.main, kSeal));
    HWND dialog = WaitForPassPhraseDialog(s);
    REQUIRE(SetText(dialog, kPassPhraseBox, "too short"));
    REQUIRE(SetText(dialog, kPassPhraseConfirm, "too short"));
    REQUIRE(Click(dialog, IDOK));
    ExpectMessage(s, kPassPhraseTooShort, "a 9-byte pass phrase");
    CHECK_MSG(IsWindow(dialog) && IsWindowVisible(dialog), "the dialog closed after a refusal");
    REQUIRE(Click(dialog, IDCANCEL));
    REQUIRE(WaitClosed(dialog));

    ShowImagePage(s.main);
    OpenImage(s, notes);
    for (int button : {kUnseal, kSeal}) {
        if (button == kSeal) ShowTextPage(s.main);
        REQUIRE(Click(s.main, button));
        ExpectMessage(s, kCannotCarrySealed, "a file that is no picture");
        ExpectNothingOpen(s, "after the refusal");
    }
    CloseAndExpectExit(s);
}
