// The main window's commands: Open image, Load text, Hide and Reveal, from the
// round trip a user makes to everything that can go wrong on the way.
#include <string>

#include "driver/driver.h"
#include "morvane_expect.h"
#include "morvane_session.h"
#include "morvane_steps.h"

using namespace gui;
using namespace morvane;

namespace {

// Drives the main window's Open image, Load text, Hide and Reveal commands and checks the result
// three ways: the window's controls, the bytes on disk, and what morvane-cli.exe reads back. Each
// test makes its own temporary folder, writes generated bitmaps there with Image, starts a
// Session, and ends with CloseAndExpectExit. Round-trip tests hide a text and reveal it again.
// Failure tests hold files open, make files of 2 GiB or more, or damage a hidden record, then
// check the exact message and that the window still works. The two format strings here become the
// expected messages of the size tests through WithPath.
const char kTooLarge[] = "The file %s is too large to open (2 GB or more).";
// Expected when a file is under 2 GiB but still cannot be held in memory at once; the huge-file
// test uses a file one byte under 2 GiB to get it.
const char kNoMemory[] = "Not enough memory to open %s.";

// Replaces only the first "%s" in `text` with `path`, so each format passed here must hold it
// once. For example, WithPath(kNoMemory, "C:\\t\\a.bmp") gives "Not enough memory to open
// C:\\t\\a.bmp.".
std::string WithPath(const char* text, const std::string& path) {
    std::string result = text;
    result.replace(result.find("%s"), 2, path);
    return result;
}

// Writes a generated bitmap of width x height into `folder` and returns its path. Tests use
// distinct seeds, so images made in one folder do not share content; a failed write stops the test
// at the REQUIRE.
std::string Image(const std::string& folder, const std::string& name, int width, int height,
                  uint32_t seed) {
    const std::string path = JoinPath(folder, name);
    REQUIRE(WriteWholeFile(path, PlainImage(width, height, seed)));
    return path;
}

// The message morvane-cli.exe reads from `image` with `password`.
std::string CliReveal(const std::string& image, const std::string& password) {
    // The password goes to RunCli as a separate argument and is not part of the command line. A
    // run that does not finish, or ends with a nonzero code, fails the check but still returns its
    // output for the comparison that follows.
    ProgramResult reveal = RunCli("reveal --image \"" + image + "\"", password);
    CHECK_MSG(reveal.finished && reveal.exitCode == 0, "morvane-cli.exe reveal failed (" +
                                                           std::to_string(reveal.exitCode) +
                                                           "): " + reveal.errors);
    // The message is followed by one line break (CR LF on Windows).
    std::string text = reveal.output;
    // Only one break is stripped: "abc\r\n" and "abc\n" both give "abc", and "abc\r\n\r\n" gives
    // "abc\r\n". This matters because the tests compare the result with the exact hidden message.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
    else if (!text.empty() && text.back() == '\n')
        text.pop_back();
    else
        CHECK_MSG(false, "morvane-cli.exe reveal did not end its output with a line break");
    return text;
}

// A file of `size` bytes that takes no room on the disk (its bytes are never read).
bool MakeSparseFile(const std::string& path, LONGLONG size) {
    // Share mode 0 opens the file exclusively. CREATE_ALWAYS empties any earlier file of the same
    // name before its length is set.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER end;
    end.QuadPart = size;
    // Moving the pointer to `size` and calling SetEndOfFile sets the length without writing any
    // byte. The handle is closed whether or not this worked, and either call failing makes the
    // result false.
    bool made = SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return made;
}

}  // namespace

// --- Round trip -------------------------------------------------------------

TEST_CASE(
    "Round trip: a typed message comes back from the saved image, for 8- and 16-byte passwords") {
    const std::string folder = TempFolder("round-trip");
    const std::string original = Image(folder, "holiday.bmp", 160, 120, 1);
    // Kept so the saved copy can be compared with the original byte for byte after the save.
    const std::string originalBytes = ReadWholeFile(original);
    const std::string message =
        "Meet me at the old mill\r\nat half past nine.\r\n\r\n  -- K. (bring the map & 2 torches)";
    Session s = Start();

    // The loop runs once with an 8-byte password and once with a 16-byte one ("tulip-42",
    // "sixteen-bytes-pw"). The same Session is reused, so the second pass begins where the first
    // one left the window. Each password also names its saved file, which keeps the two passes
    // apart.
    for (const std::string password : {"tulip-42", "sixteen-bytes-pw"}) {
        const std::string when = "password \"" + password + "\"";
        const std::string saved = JoinPath(folder, "with-" + password + ".bmp");
        ShowImagePage(s.main);
        // The original is reopened on every pass, so the second hide works from the unmodified
        // image and not from the first pass's output.
        OpenReadableImage(s, original);
        CHECK_MSG(IsVisible(s.main, kPicture), when + ": the picture is hidden after Open image");
        CHECK_MSG(PictureBitmap(s.main) != nullptr, when + ": the picture holds no bitmap");

        ShowTextPage(s.main);
        HideAndSave(s, message.c_str(), password, saved);
        ExpectNothingOpen(s, when + ", after saving");
        CHECK_MSG(IsVisible(s.main, kMessageBox), when + ": Hide switched the page");

        // Only the lowest bits changed, never the first 68 bytes.
        bool read = false;
        const std::string savedBytes = ReadWholeFile(saved, &read);
        REQUIRE_MSG(read, when + ": nothing was saved at " + saved);
        // An empty result from OnlyLowBitsDiffer means no difference outside the low bits was
        // found.
        CHECK_EQ(OnlyLowBitsDiffer(originalBytes, savedBytes), std::string());
        CHECK_MSG(savedBytes != originalBytes, when + ": the saved image equals the original");
        CHECK_EQ(ListFolder(folder).find(".tmp"), std::string::npos);

        // Reopened, revealed with the same password: the same text.
        REQUIRE(SetText(s.main, kMessageBox, "scratch"));
        ShowImagePage(s.main);
        OpenReadableImage(s, saved);
        RevealWith(s, password);
        CHECK_MSG(IsVisible(s.main, kOpenImage), when + ": Reveal switched the page");
        ShowTextPage(s.main);
        CHECK_EQ(GetText(s.main, kMessageBox), message);

        // The command-line tool reads it too.
        CHECK_EQ(CliReveal(saved, password), message);
    }
    CloseAndExpectExit(s);
}

// Checks in the other direction: the command-line tool hides the text, and the window must reveal
// the same bytes, tab and CR LF line breaks included.
TEST_CASE("Round trip: an image hidden by morvane-cli.exe reveals in the window") {
    const std::string folder = TempFolder("round-trip-cli");
    const std::string plain = Image(folder, "plain.bmp", 100, 80, 2);
    const std::string hidden = JoinPath(folder, "hidden.bmp");
    const std::string message = "Line one\r\nLine two\r\n\tindented, with symbols: <>[]{}~^";
    const std::string messageFile = JoinPath(folder, "message.txt");
    REQUIRE(WriteWholeFile(messageFile, message));
    ProgramResult hide = RunCli("hide --image \"" + plain + "\" --out \"" + hidden +
                                    "\" --message-file \"" + messageFile + "\"",
                                "cli-password-16b");
    REQUIRE_MSG(hide.finished && hide.exitCode == 0, "morvane-cli.exe hide failed: " + hide.errors);

    Session s = Start();
    OpenReadableImage(s, hidden);
    RevealWith(s, "cli-password-16b");
    ShowTextPage(s.main);
    CHECK_EQ(GetText(s.main, kMessageBox), message);
    CloseAndExpectExit(s);
}

// Leading blanks survive the round trip, but the trailing three blanks and two CR LF pairs do not.
// The expected string ends at "go.".
TEST_CASE("Round trip: a message ending in blanks and line breaks comes back without them") {
    const std::string folder = TempFolder("round-trip-trim");
    const std::string original = Image(folder, "plain.bmp", 64, 48, 3);
    const std::string saved = JoinPath(folder, "saved.bmp");
    Session s = Start();
    OpenReadableImage(s, original);
    ShowTextPage(s.main);
    HideAndSave(s, "  Leading blanks stay.\r\nTrailing ones go.   \r\n\r\n", "eight888", saved);
    ShowImagePage(s.main);
    OpenReadableImage(s, saved);
    CHECK_EQ(RevealWith(s, "eight888"), std::string("  Leading blanks stay.\r\nTrailing ones go."));
    CloseAndExpectExit(s);
}

// --- Failures ---------------------------------------------------------------

TEST_CASE("Failures: Hide with an empty message box says there is no text to curtain") {
    // With the box empty, Hide must stop before asking for a password. ExpectNothingOpen confirms
    // that no password dialog follows the message.
    const std::string folder = TempFolder("fail-empty-message");
    Session s = Start();
    OpenReadableImage(s, Image(folder, "plain.bmp", 64, 48, 4));
    ShowTextPage(s.main);
    REQUIRE(Click(s.main, kHide));
    ExpectMessage(s, kNoTextToCurtain, "Hide with an empty message box");
    ExpectNothingOpen(s, "after the message");  // no password dialog
    CloseAndExpectExit(s);
}

TEST_CASE(
    "Failures: Hide on an image under 1128 bytes aborts after the core's message, without a save "
    "dialog") {
    const std::string folder = TempFolder("fail-small-image");
    const std::string small = JoinPath(folder, "small.bmp");
    // Cutting a 40 x 40 image to 1127 bytes makes it one byte under the 1128 named in the test.
    // The file is still opened as an image, and the failure comes only after the password is
    // given.
    REQUIRE(WriteWholeFile(small, PlainImage(40, 40, 5).substr(0, 1127)));
    Session s = Start();
    OpenReadableImage(s, small);
    ShowTextPage(s.main);
    REQUIRE(SetText(s.main, kMessageBox, "Too long for this image?"));
    REQUIRE(Click(s.main, kHide));
    HWND dialog = WaitForPasswordDialog(s);
    SubmitPassword(dialog, "eight888", "eight888");
    REQUIRE(WaitClosed(dialog));
    // The two messages come in this order: first the core's, then the command's abort message. No
    // save dialog follows.
    ExpectMessage(s, kImageTooSmall, "the core's message");
    ExpectMessage(s, kOperationAborted, "the command's message");
    ExpectNothingOpen(s, "after the abort");  // no save dialog
    // The file keeps its 1127 bytes, so the aborted Hide wrote nothing to it.
    CHECK_EQ(ReadWholeFile(small).size(), size_t{1127});
    CloseAndExpectExit(s);
}

TEST_CASE(
    "Failures: Reveal on an image without hidden data shows the core's message and no password "
    "dialog") {
    const std::string folder = TempFolder("fail-no-hidden-data");
    Session s = Start();
    // A freshly generated image holds no hidden data, so Reveal stops with kNoCurtainedData. It
    // asks for no password and leaves the message box as it was.
    OpenReadableImage(s, Image(folder, "plain.bmp", 64, 48, 6));
    REQUIRE(SetText(s.main, kMessageBox, "unchanged"));
    REQUIRE(Click(s.main, kReveal));
    ExpectMessage(s, kNoCurtainedData, "Reveal");
    ExpectNothingOpen(s, "after the message");
    CHECK_EQ(GetText(s.main, kMessageBox), std::string("unchanged"));
    CloseAndExpectExit(s);
}

TEST_CASE(
    "Failures: with the save dialog cancelled, Reveal still finds the new message in memory") {
    const std::string folder = TempFolder("fail-save-cancelled");
    const std::string original = Image(folder, "plain.bmp", 64, 48, 7);
    Session s = Start();
    OpenReadableImage(s, original);
    ShowTextPage(s.main);
    // Hide runs up to the save dialog, which is then cancelled. The hidden text stays only in the
    // window's copy of the image.
    HWND save = HideUpToSaveDialog(s, "Kept in memory only.", "memory-only");
    REQUIRE(FileDialogCancel(save));
    ExpectNothingOpen(s, "after Cancel");
    // The folder still holds only the original, and its bytes are still what PlainImage makes for
    // seed 7.
    CHECK_EQ(ListFolder(folder), std::string("plain.bmp"));
    CHECK_EQ(ReadWholeFile(original), PlainImage(64, 48, 7));

    // The box is emptied first, so the reveal that follows must bring the text back from memory.
    REQUIRE(SetText(s.main, kMessageBox, ""));
    ShowImagePage(s.main);
    CHECK_EQ(RevealWith(s, "memory-only"), std::string("Kept in memory only."));
    CloseAndExpectExit(s);
}

TEST_CASE(
    "Failures: saving over the opened image asks to replace it, then the file holds the new "
    "bytes") {
    const std::string folder = TempFolder("fail-save-over-original");
    const std::string image = Image(folder, "photo.bmp", 64, 48, 8);
    const std::string before = ReadWholeFile(image);
    Session s = Start();
    OpenReadableImage(s, image);
    // The bitmap handle is kept so the test can show later that saving did not reload the picture.
    HBITMAP picture = PictureBitmap(s.main);
    ShowTextPage(s.main);
    // The target is the file that is already open, so the save asks to replace it. HideAndSave
    // answers that prompt.
    HideAndSave(s, "Written over the original.", "overwrite", image);  // answers the prompt
    ExpectNothingOpen(s, "after saving");

    const std::string after = ReadWholeFile(image);
    CHECK_MSG(after != before, "the file still holds its old bytes");
    CHECK_EQ(OnlyLowBitsDiffer(before, after), std::string());
    // Only photo.bmp remains, so the replace left no temporary file beside it.
    CHECK_EQ(ListFolder(folder), std::string("photo.bmp"));
    CHECK_MSG(PictureBitmap(s.main) == picture, "the picture was reloaded");
    CHECK_EQ(CliReveal(image, "overwrite"), std::string("Written over the original."));
    CloseAndExpectExit(s);
}

// (A file with the read-only attribute would do as well on Windows; under
// Wine the driver runs as root, for whom the attribute stops nothing.)
TEST_CASE(
    "Failures: an image another program is reading, as the first image, is not read, and one "
    "message says why") {
    const std::string folder = TempFolder("fail-image-in-use");
    const std::string image = Image(folder, "in-use.bmp", 64, 48, 9);
    // `held` keeps the image open for reading until Release, so Morvane's attempt to read it fails
    // with ERROR_SHARING_VIOLATION.
    FileHeldOpen held = FileHeldOpen::ForReading(image);
    REQUIRE_MSG(held.Held(), "cannot hold the image open");
    Session s = Start();
    OpenImage(s, image);
    ExpectMessage(s, WithPathAndReason(kOpenFailed, image, ERROR_SHARING_VIOLATION),
                  "opening an image in use");
    ExpectNothingOpen(s, "after the message");
    // No image was ever read in this session, so Reveal and Hide stay disabled and the picture
    // stays empty.
    CHECK_MSG(!IsEnabled(s.main, kReveal), "Reveal became enabled");
    CHECK_MSG(!IsEnabled(s.main, kHide), "Hide became enabled");
    CHECK_MSG(PictureBitmap(s.main) == nullptr, "the picture took the unread image's bitmap");
    ShowTextPage(s.main);
    ShowImagePage(s.main);
    // Going to the text page and back must not show an empty picture.
    CHECK_MSG(!IsVisible(s.main, kPicture), "the picture shows after the text page and back");

    // Once the other program lets go, the same image opens.
    held.Release();
    // After Release, the same path opens normally, which shows the earlier failure came only from
    // the file being held.
    OpenReadableImage(s, image);
    CloseAndExpectExit(s);
}

TEST_CASE(
    "Failures: a missing file typed into the open dialog is named with the reason, and the open "
    "image stays") {
    const std::string folder = TempFolder("fail-missing-file");
    Session s = Start();
    OpenReadableImage(s, Image(folder, "plain.bmp", 64, 48, 10));
    // This bitmap handle is compared after the failed open to show that the displayed picture was
    // not touched.
    HBITMAP picture = PictureBitmap(s.main);
    REQUIRE(picture != nullptr);

    const std::string missing = JoinPath(folder, "no-such-file.bmp");
    OpenImage(s, missing);
    ExpectMessage(s, WithPathAndReason(kOpenFailed, missing, ERROR_FILE_NOT_FOUND),
                  "opening a missing file");
    ExpectNothingOpen(s, "after the message");
    CHECK_MSG(PictureBitmap(s.main) == picture, "the picture changed");

    // The image read before is still in memory: Reveal reads it, Hide hides in it.
    REQUIRE(Click(s.main, kReveal));
    // The image still in memory is a plain one, so Reveal reports kNoCurtainedData. This shows the
    // failed open did not discard it.
    ExpectMessage(s, kNoCurtainedData, "Reveal on the image still open");
    ShowTextPage(s.main);
    const std::string saved = JoinPath(folder, "saved.bmp");
    HideAndSave(s, "Still here.", "eight888", saved);
    ExpectNothingOpen(s, "after saving");
    // The command-line tool reads the saved copy, which proves Hide used the earlier image.
    CHECK_EQ(CliReveal(saved, "eight888"), std::string("Still here."));
    CloseAndExpectExit(s);
}

TEST_CASE("Failures: a file that is not a bitmap is read, with an empty picture shown") {
    const std::string folder = TempFolder("fail-not-a-bitmap");
    const std::string fake = JoinPath(folder, "notes.bmp");
    std::string bytes;
    // 200 copies of a 39-byte line make 7800 bytes of text. Morvane still reads the file as an
    // image, but the picture gets no bitmap.
    for (int i = 0; i < 200; ++i) bytes += "This is a text file with a .bmp name.\r\n";
    REQUIRE(WriteWholeFile(fake, bytes));
    Session s = Start();
    OpenReadableImage(s, fake);
    ExpectNothingOpen(s, "after opening");
    CHECK_MSG(IsVisible(s.main, kPicture), "the picture is hidden");
    CHECK_MSG(PictureBitmap(s.main) == nullptr, "the picture holds a bitmap");
    ShowTextPage(s.main);
    ShowImagePage(s.main);
    // The picture control is visible straight after the open, but going to the text page and back
    // hides it because it holds no bitmap.
    CHECK_MSG(!IsVisible(s.main, kPicture), "the empty picture came back on the image page");
    CloseAndExpectExit(s);
}

TEST_CASE("Failures: saving onto a file another program is reading writes nothing and says why") {
    const std::string folder = TempFolder("fail-save-in-use");
    const std::string original = Image(folder, "plain.bmp", 64, 48, 12);
    const std::string busy = JoinPath(folder, "busy.bmp");
    const std::string busyBytes = "Not an image, and in use.";
    REQUIRE(WriteWholeFile(busy, busyBytes));
    // The target is kept open for reading, so the save fails with ERROR_SHARING_VIOLATION and
    // busy.bmp must keep its 25 bytes.
    FileHeldOpen held = FileHeldOpen::ForReading(busy);
    REQUIRE_MSG(held.Held(), "cannot hold the file open");
    Session s = Start();
    OpenReadableImage(s, original);
    ShowTextPage(s.main);
    HideAndSave(s, "Nowhere to be saved.", "eight888", busy);
    ExpectMessage(s, WithPathAndReason(kSaveFailed, busy, ERROR_SHARING_VIOLATION),
                  "saving onto a file in use");
    ExpectNothingOpen(s, "after the message");
    CHECK_EQ(ReadWholeFile(busy), busyBytes);
    // Only the two files made by the test remain, so the failed save left no other file in the
    // folder.
    CHECK_EQ(ListFolder(folder), std::string("busy.bmp plain.bmp"));
    CloseAndExpectExit(s);
}

// Z:\sys is the host's /sys, in which nobody, root included, creates a file.
TEST_CASE(
    "Failures: saving into a folder that cannot be written says why, and the message stays in "
    "memory") {
    const std::string folder = TempFolder("fail-save-folder");
    const std::string original = Image(folder, "plain.bmp", 64, 48, 14);
    // A fixed path under Z:\sys, where no file can be created, so the save fails with
    // ERROR_ACCESS_DENIED.
    const std::string target = "Z:\\sys\\morvane-cannot-be-here.bmp";
    Session s = Start();
    OpenReadableImage(s, original);
    ShowTextPage(s.main);
    HideAndSave(s, "Kept although not saved.", "eight888", target);
    ExpectMessage(s, WithPathAndReason(kSaveFailed, target, ERROR_ACCESS_DENIED),
                  "saving into a folder that cannot be written");
    ExpectNothingOpen(s, "after the message");
    CHECK_MSG(GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES, "the file is there");
    CHECK_EQ(ReadWholeFile(original), PlainImage(64, 48, 14));

    // After the failed save, the box is emptied and Reveal must still find the text in the image
    // in memory.
    REQUIRE(SetText(s.main, kMessageBox, ""));
    ShowImagePage(s.main);
    CHECK_EQ(RevealWith(s, "eight888"), std::string("Kept although not saved."));
    CloseAndExpectExit(s);
}

TEST_CASE(
    "Failures: a file of 2 GB or more is refused with a message, and so is one that does not fit "
    "in memory") {
    const std::string folder = TempFolder("fail-huge-file");
    const std::string huge = JoinPath(folder, "huge.bmp");
    const std::string almost = JoinPath(folder, "almost.bmp");
    // 0x80000000 is 2,147,483,648 bytes, exactly 2 GiB and the smallest size refused as too large.
    // 0x7FFFFFFF on the next line is one byte less, so it passes the size check and fails for
    // memory instead.
    REQUIRE_MSG(MakeSparseFile(huge, 0x80000000LL), "cannot make a sparse 2 GiB file");
    REQUIRE_MSG(MakeSparseFile(almost, 0x7FFFFFFFLL), "cannot make a sparse 2 GiB - 1 file");
    Session s = Start();

    OpenImage(s, huge);
    ExpectMessage(s, WithPath(kTooLarge, huge), "a 2 GiB file");
    ExpectNothingOpen(s, "after the message");
    // Neither refused file counts as an opened image, so both commands stay disabled and the
    // picture stays hidden.
    CHECK_MSG(!IsEnabled(s.main, kReveal) && !IsEnabled(s.main, kHide),
              "Reveal and Hide became enabled");
    CHECK_MSG(!IsVisible(s.main, kPicture), "the picture became visible");

    // A 32-bit program cannot hold 2 GiB - 1 bytes in one piece.
    OpenImage(s, almost);
    ExpectMessage(s, WithPath(kNoMemory, almost), "a 2 GiB - 1 file");
    ExpectNothingOpen(s, "after the message");
    CHECK_MSG(!IsEnabled(s.main, kReveal) && !IsEnabled(s.main, kHide),
              "Reveal and Hide became enabled");

    // Load text says the same of the same files, and keeps the text it has.
    ShowTextPage(s.main);
    // Load text must fail the same two ways and keep "Kept." in the box.
    REQUIRE(SetText(s.main, kMessageBox, "Kept."));
    LoadText(s, huge);
    ExpectMessage(s, WithPath(kTooLarge, huge), "Load text of a 2 GiB file");
    LoadText(s, almost);
    ExpectMessage(s, WithPath(kNoMemory, almost), "Load text of a 2 GiB - 1 file");
    ExpectNothingOpen(s, "after the messages");
    CHECK_EQ(GetText(s.main, kMessageBox), std::string("Kept."));

    // The window still works.
    ShowImagePage(s.main);
    // A normal open after the four refusals shows the window still works.
    OpenReadableImage(s, Image(folder, "plain.bmp", 64, 48, 13));
    CloseAndExpectExit(s);
    // The two large files are deleted at the end so they do not stay in the temporary folder.
    DeleteFileA(huge.c_str());
    DeleteFileA(almost.c_str());
}

TEST_CASE(
    "Failures: a message record that cannot be read empties the message box after the core's "
    "message") {
    const std::string folder = TempFolder("fail-message-record");
    const std::string plain = Image(folder, "plain.bmp", 64, 48, 20);
    const std::string hidden = JoinPath(folder, "hidden.bmp");
    const std::string messageFile = JoinPath(folder, "message.txt");
    REQUIRE(WriteWholeFile(messageFile, "Lost in the noise."));
    // The image is hidden with the command-line tool, so the test depends on nothing the window
    // wrote.
    ProgramResult hide = RunCli("hide --image \"" + plain + "\" --out \"" + hidden +
                                    "\" --message-file \"" + messageFile + "\"",
                                "eight888");
    REQUIRE_MSG(hide.finished && hide.exitCode == 0, "morvane-cli.exe hide failed: " + hide.errors);
    // The password record stays; the message record's length field says 0.
    std::string bytes = ReadWholeFile(hidden);
    // Clears bit 0 of each of the 32 bytes at offsets 288 to 319 and leaves every other byte as
    // the tool wrote it.
    for (size_t i = 288; i < 320; ++i) bytes[i] &= ~1;
    REQUIRE(WriteWholeFile(hidden, bytes));

    Session s = Start();
    OpenReadableImage(s, hidden);
    REQUIRE(SetText(s.main, kMessageBox, "Text before the reveal."));
    REQUIRE(Click(s.main, kReveal));
    HWND dialog = WaitForPasswordDialog(s);
    // The password record is intact, so the right password is accepted. The failure comes only
    // when the message record is read, and it empties the box, text set before the reveal
    // included.
    SubmitPassword(dialog, "eight888");
    REQUIRE(WaitClosed(dialog));
    ExpectMessage(s, kNoCurtainedData, "reading the message record");
    ExpectNothingOpen(s, "after the message");
    CHECK_EQ(GetText(s.main, kMessageBox), std::string(""));
    CloseAndExpectExit(s);
}

// --- Load text --------------------------------------------------------------

TEST_CASE("Load text: the bytes before a zero byte, an empty file, a missing one, and Cancel") {
    const std::string folder = TempFolder("load-text");
    const std::string withZero = JoinPath(folder, "zero.txt");
    const std::string empty = JoinPath(folder, "empty.txt");
    // The length 32 keeps the zero byte and "After it." in the file. Without the length,
    // std::string would stop at the zero. Only the 22 bytes before the zero should reach the box.
    REQUIRE(WriteWholeFile(withZero, std::string("Before the zero\r\nbyte.\0After it.", 32)));
    REQUIRE(WriteWholeFile(empty, ""));
    Session s = Start();
    ShowTextPage(s.main);
    REQUIRE(SetText(s.main, kMessageBox, "Typed first."));

    REQUIRE(Click(s.main, kLoadText));
    HWND dialog = WaitForDialog(s.app, "Open");
    REQUIRE(dialog);
    // Cancelling the file dialog must leave "Typed first." untouched.
    REQUIRE(FileDialogCancel(dialog));
    ExpectNothingOpen(s, "after Cancel");
    CHECK_EQ(GetText(s.main, kMessageBox), std::string("Typed first."));

    LoadText(s, withZero);
    ExpectNothingOpen(s, "after loading a text with a zero byte");
    CHECK_EQ(GetText(s.main, kMessageBox), std::string("Before the zero\r\nbyte."));

    const std::string missing = JoinPath(folder, "missing.txt");
    LoadText(s, missing);
    ExpectMessage(s, WithPathAndReason(kOpenFailed, missing, ERROR_FILE_NOT_FOUND),
                  "loading a missing file");
    ExpectNothingOpen(s, "after loading a missing file");
    // Loading a missing file shows a message and leaves the text from the previous load in the
    // box.
    CHECK_EQ(GetText(s.main, kMessageBox), std::string("Before the zero\r\nbyte."));

    LoadText(s, empty);
    ExpectNothingOpen(s, "after loading an empty file");
    // An empty file does replace the text, leaving the box empty.
    CHECK_EQ(GetText(s.main, kMessageBox), std::string(""));
    CloseAndExpectExit(s);
}

// The bytes of `text` in UTF-16 after its byte-order mark, as Notepad saves
// "Unicode" (little-endian) and "Unicode big endian".
std::string Utf16File(const std::wstring& text, bool bigEndian) {
    // The byte-order mark comes first, then each 16-bit unit as two bytes in the chosen order. For
    // example, L'A' (0x0041) gives "\x41\x00" little-endian and "\x00\x41" big-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

TEST_CASE("Load text: a UTF-16 file loads whole; characters the code page lacks are named first") {
    // The expected strings assume a Western code page: é must come back as the single byte 0xE9 in
    // `whole`.
    RequireWesternCodePage();
    const std::string folder = TempFolder("load-text-utf16");
    const std::string little = JoinPath(folder, "unicode.txt");
    const std::string big = JoinPath(folder, "unicode-big-endian.txt");
    REQUIRE(WriteWholeFile(little, Utf16File(L"First line\r\nSecond line, caf\u00e9.", false)));
    REQUIRE(WriteWholeFile(
        big, Utf16File(L"Greetings from \u041C\u043E\u0441\u043A\u0432\u0430", true)));
    Session s = Start();
    ShowTextPage(s.main);

    const std::string whole = "First line\r\nSecond line, caf\xE9.";
    LoadText(s, little);
    ExpectNothingOpen(s, "after loading a UTF-16 file");
    CHECK_EQ(GetText(s.main, kMessageBox), whole);

    // Cancel runs first, so the box still holds `whole` and the check shows that Cancel kept it.
    // OK then puts one question mark in place of each of the six Cyrillic characters.
    for (int answer : {IDCANCEL, IDOK}) {
        LoadText(s, big);
        MessageBoxInfo box = WaitForMessageBox(s.app);
        REQUIRE_MSG(box, "no warning about the characters");
        // The message box text is read as UTF-16 so that the Cyrillic characters named in it can
        // be compared exactly.
        CHECK_EQ(Utf8(MessageBoxTextUtf16(box.hwnd)),
                 std::string(u8"Morvane cannot keep these characters of the text: \u041C, \u043E, "
                             u8"\u0441, \u043A, \u0432, \u0430. Choose OK to go on with question "
                             u8"marks in their place, or Cancel to stop."));
        REQUIRE(AnswerMessageBox(box, answer));
        ExpectNothingOpen(s, "after the warning");
        CHECK_EQ(GetText(s.main, kMessageBox),
                 answer == IDOK ? std::string("Greetings from ??????") : whole);
    }
    CloseAndExpectExit(s);
}

// --- Long texts -------------------------------------------------------------

TEST_CASE("Long texts: a 200 KB text file comes back byte for byte through a 1000 x 700 bitmap") {
    const std::string folder = TempFolder("long-text-file");
    const std::string original = Image(folder, "large.bmp", 1000, 700, 14);
    const std::string saved = JoinPath(folder, "large-hidden.bmp");
    const std::string textFile = JoinPath(folder, "long.txt");
    // 200 * 1024 = 204,800 bytes of generated text. The bitmap is 1000 x 700, larger than the
    // other images here, to give room for this text.
    const std::string text = MakeText(200 * 1024, 15);
    REQUIRE(WriteWholeFile(textFile, text));

    Session s = Start();
    OpenReadableImage(s, original);
    ShowTextPage(s.main);
    LoadText(s, textFile);
    // A matching size shows that Load text did not cut the file short before it is hidden.
    REQUIRE_EQ(GetText(s.main, kMessageBox).size(), text.size());
    // nullptr leaves the loaded text in the box as the message to hide. The checks at 936 and 937
    // compare that text byte for byte.
    HideAndSave(s, nullptr, "long-story", saved);
    ExpectNothingOpen(s, "after saving");

    REQUIRE(SetText(s.main, kMessageBox, ""));
    ShowImagePage(s.main);
    OpenReadableImage(s, saved);
    CHECK_MSG(RevealWith(s, "long-story") == text, "the revealed text differs from the file");
    CHECK_MSG(CliReveal(saved, "long-story") == text, "morvane-cli.exe reveals another text");
    CloseAndExpectExit(s);
}

TEST_CASE("Long texts: a pasted text of 40,000 characters is not cut short") {
    const std::string folder = TempFolder("long-text-paste");
    const std::string original = Image(folder, "plain.bmp", 400, 300, 16);
    const std::string saved = JoinPath(folder, "saved.bmp");
    const std::string text = MakeText(40000, 17);

    Session s = Start();
    OpenReadableImage(s, original);
    ShowTextPage(s.main);
    // Pasting replaces the selection, within the box's limit on typed text.
    HWND box = Control(s.main, kMessageBox);
    DWORD_PTR ignored = 0;
    // EM_REPLACESEL with TRUE pastes the whole text in one message. SMTO_BLOCK with a timeout
    // makes a window that stops answering fail the REQUIRE instead of blocking the test.
    REQUIRE(SendMessageTimeoutA(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()),
                                SMTO_BLOCK, Scaled(kUiTimeoutMs), &ignored));
    // 40,000 characters must all arrive in the box, or the later round trip would compare against
    // a shorter text.
    REQUIRE_EQ(GetText(s.main, kMessageBox).size(), text.size());

    HideAndSave(s, nullptr, "pasted-text", saved);
    REQUIRE(SetText(s.main, kMessageBox, ""));
    ShowImagePage(s.main);
    OpenReadableImage(s, saved);
    CHECK_MSG(RevealWith(s, "pasted-text") == text,
              "the revealed text differs from the pasted one");
    CloseAndExpectExit(s);
}

// --- Safe saving ------------------------------------------------------------

TEST_CASE(
    "Safe saving: a file that cannot be replaced keeps its bytes, one message names it, no "
    "temporary file is left") {
    const std::string folder = TempFolder("safe-save");
    const std::string original = Image(folder, "plain.bmp", 64, 48, 18);
    const std::string target = Image(folder, "held.bmp", 32, 32, 19);
    const std::string targetBytes = ReadWholeFile(target);

    Session s = Start();
    OpenReadableImage(s, original);
    ShowTextPage(s.main);
    {
        FileHeldOpen held = FileHeldOpen::LikeAScanner(target);
        REQUIRE_MSG(held.Held(), "cannot hold the target open");
        HideAndSave(s, "Must not be lost.", "eight888", target);
        ExpectMessage(s, WithPathAndReason(kSaveFailed, target, ERROR_ACCESS_DENIED),
                      "saving onto a held file");
        ExpectNothingOpen(s, "after the message");
        // The held target keeps its bytes, and the listing shows that no temporary file was left
        // behind.
        CHECK_EQ(ReadWholeFile(target), targetBytes);
        CHECK_EQ(ListFolder(folder), std::string("held.bmp plain.bmp"));
    }

    // Once the file is free, the same Hide saves it.
    HideAndSave(s, nullptr, "eight888", target);
    ExpectNothingOpen(s, "after saving onto the freed file");
    CHECK_EQ(ListFolder(folder), std::string("held.bmp plain.bmp"));
    CHECK_EQ(CliReveal(target, "eight888"), std::string("Must not be lost."));
    CloseAndExpectExit(s);
}
