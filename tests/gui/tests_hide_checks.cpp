// What Hide asks before the password dialog: nothing for a plain 24-bit
// bitmap; for a bitmap with a long header, whether to save a plain bitmap
// of it instead; for a file that hiding would ruin, whether to go on; and
// for a message with characters the 8-bit code page cannot hold, which ones
// would be lost.
#include <string>

#include "bitmap_file.h"
#include "byte_order.h"
#include "driver/driver.h"
#include "morvane_expect.h"
#include "morvane_session.h"
#include "morvane_steps.h"

using namespace gui;
using namespace morvane;

namespace {

const char kPassword[] = "lantern-7";

std::string WriteImage(const std::string& folder, const std::string& name,
                       const std::string& bytes) {
    const std::string path = JoinPath(folder, name);
    REQUIRE(WriteWholeFile(path, bytes));
    return path;
}

// Clicks Hide and waits for what comes first: a message box (returned) or
// the password dialog (the case fails).
MessageBoxInfo HideAsks(Session& s) {
    REQUIRE(Click(s.main, kHide));
    MessageBoxInfo box = WaitForMessageBox(s.app);
    REQUIRE_MSG(box, "Hide asked nothing");
    REQUIRE_MSG(!FindDialog(s.app, kPasswordCaption), "the password dialog opened");
    CHECK_EQ(box.caption, std::string(kMainCaption));
    return box;
}

// After the question: the password dialog opens; Cancel there ends the command.
void PasswordDialogThenCancel(Session& s, const std::string& when) {
    HWND dialog = WaitForPasswordDialog(s);
    REQUIRE(Click(dialog, kPasswordCancel));
    REQUIRE(WaitClosed(dialog));
    ExpectNothingOpen(s, when);
}

// After the question: password, save dialog, saved as `path`.
void PasswordAndSave(Session& s, const std::string& path) {
    HWND dialog = WaitForPasswordDialog(s);
    SubmitPassword(dialog, kPassword, kPassword);
    REQUIRE_MSG(WaitClosed(dialog), "the password dialog stayed open");
    HWND save = WaitForDialog(s.app, "Save As");
    REQUIRE_MSG(save, "the save dialog did not open");
    SaveAs(s, save, path);
    ExpectNothingOpen(s, "after saving");
}

uint32_t Field32(const std::string& file, size_t at) {
    return file.size() >= at + 4
               ? LoadLittleEndian32(reinterpret_cast<const unsigned char*>(file.data()) + at)
               : 0;
}

}  // namespace

TEST_CASE("Hide checks: a plain 24-bit bitmap goes straight to the password dialog") {
    const std::string folder = TempFolder("hide-check-plain");
    Session s = Start();
    OpenReadableImage(s, WriteImage(folder, "plain.bmp", PlainImage(64, 48, 31)));
    ShowTextPage(s.main);
    REQUIRE(SetText(s.main, kMessageBox, "Nothing to ask about."));
    REQUIRE(Click(s.main, kHide));
    REQUIRE_MSG(
        WaitUntil(
            [&] { return FindDialog(s.app, kPasswordCaption) || !OpenMessageBoxes(s.app).empty(); },
            kUiTimeoutMs, "the password dialog or a message box"),
        "Hide opened nothing");
    for (const MessageBoxInfo& box : OpenMessageBoxes(s.app))
        CHECK_MSG(false, "Hide asked first: \"" + box.text + "\"");
    PasswordDialogThenCancel(s, "after cancelling the password");
    CloseAndExpectExit(s);
}

TEST_CASE(
    "Hide checks: a bitmap with a 124-byte header, Yes: the saved file is a plain bitmap that "
    "reveals") {
    const std::string folder = TempFolder("hide-check-v5");
    BitmapShape shape;
    shape.width = 160;
    shape.height = 120;
    shape.headerBytes = 124;
    const Bytes v5 = BitmapFileWithPixels(shape, 41);
    const std::string original(v5.begin(), v5.end());
    const std::string image = WriteImage(folder, "evening.bmp", original);
    const std::string saved = JoinPath(folder, "evening-plain.bmp");
    const std::string message = "The long header stays behind.";

    Session s = Start();
    OpenReadableImage(s, image);
    const HBITMAP picture = PictureBitmap(s.main);
    CHECK_MSG(picture != nullptr, "the picture holds no bitmap");
    ShowTextPage(s.main);
    REQUIRE(SetText(s.main, kMessageBox, message));
    MessageBoxInfo box = HideAsks(s);
    CHECK_EQ(box.text, "Hiding a message in " + image +
                           " would change the colour information kept in its header. Choose Yes "
                           "to save the same picture as a plain bitmap instead, or No to hide it "
                           "in the file as it is.");
    REQUIRE_MSG(AnswerMessageBox(box, IDYES), "the question has no Yes");
    PasswordAndSave(s, saved);

    // A 40-byte header before the very same pixel rows, of which only the
    // lowest bits changed, from byte 68 on.
    const std::string plain = ReadWholeFile(saved);
    const size_t pixels = BitmapPixelOffset(shape);
    REQUIRE_EQ(plain.size(), 54 + original.size() - pixels);
    CHECK_EQ(Field32(plain, 10), uint32_t{54});
    CHECK_EQ(Field32(plain, 14), uint32_t{40});
    CHECK_EQ(Field32(plain, 18), uint32_t{160});
    CHECK_EQ(Field32(plain, 22), uint32_t{120});
    CHECK_EQ(OnlyLowBitsDiffer(plain.substr(0, 54) + original.substr(pixels), plain),
             std::string());
    CHECK_EQ(ReadWholeFile(image), original);
    CHECK_MSG(PictureBitmap(s.main) == picture, "the picture changed");

    REQUIRE(SetText(s.main, kMessageBox, ""));
    ShowImagePage(s.main);
    OpenReadableImage(s, saved);
    CHECK_EQ(RevealWith(s, kPassword), message);
    CloseAndExpectExit(s);
}

TEST_CASE(
    "Hide checks: a PNG picture would be ruined; Cancel stops before the password, OK goes on") {
    const std::string folder = TempFolder("hide-check-png");
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + MakeBitmap(40, 30, 51).substr(8);
    const std::string image = WriteImage(folder, "photo.png", png);
    Session s = Start();
    OpenReadableImage(s, image);
    ShowTextPage(s.main);
    REQUIRE(SetText(s.main, kMessageBox, "Not in a PNG, please."));

    MessageBoxInfo box = HideAsks(s);
    CHECK_EQ(box.text, "The file " + image +
                           " is a PNG picture, not a bitmap, and hiding a message in it would "
                           "ruin it. Save it as a 24-bit bitmap in a picture editor first, or "
                           "choose OK to hide it anyway.");
    REQUIRE(AnswerMessageBox(box, IDCANCEL));
    ExpectNothingOpen(s, "after Cancel");  // no password dialog

    REQUIRE(AnswerMessageBox(HideAsks(s), IDOK));
    PasswordDialogThenCancel(s, "after OK and a cancelled password");
    CHECK_EQ(ReadWholeFile(image), png);
    CloseAndExpectExit(s);
}

TEST_CASE(
    "Hide checks: characters the code page cannot hold are named; Cancel stops, OK hides question "
    "marks") {
    RequireWesternCodePage();
    const std::string folder = TempFolder("hide-check-characters");
    const std::string saved = JoinPath(folder, "saved.bmp");
    Session s = Start();
    OpenReadableImage(s, WriteImage(folder, "plain.bmp", PlainImage(64, 48, 61)));
    ShowTextPage(s.main);

    // U+00E9 (e acute) is in the code page; U+0101 (a with a bar) has a
    // look-alike there, "a", which must not stand in for it; the smile is
    // one character of two UTF-16 units.
    REQUIRE(SetTextUtf16(s.main, kMessageBox, L"Caf\u00e9 \u0416 \u0101\u0416 \U0001F642"));
    MessageBoxInfo box = HideAsks(s);
    CHECK_EQ(Utf8(MessageBoxTextUtf16(box.hwnd)),
             std::string(u8"Morvane cannot keep these characters of the text: \u0416, \u0101, "
                         u8"\U0001F642. Choose OK to go on with question marks in their place, or "
                         u8"Cancel to stop."));
    REQUIRE(AnswerMessageBox(box, IDCANCEL));
    ExpectNothingOpen(s, "after Cancel");  // no password dialog

    REQUIRE(SetTextUtf16(s.main, kMessageBox, L"Caf\u00e9 \u0101 \u0416"));
    REQUIRE(AnswerMessageBox(HideAsks(s), IDOK));
    PasswordAndSave(s, saved);
    REQUIRE(SetText(s.main, kMessageBox, ""));
    ShowImagePage(s.main);
    OpenReadableImage(s, saved);
    CHECK_EQ(RevealWith(s, kPassword), std::string("Caf\xE9 ? ?"));
    CloseAndExpectExit(s);
}
