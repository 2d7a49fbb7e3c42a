// File names: paths that Morvane's 8-bit file calls cannot open (too long,
// or with characters outside the code page) are refused with a message in
// every file dialog, and nothing else changes.
#include <string>

#include "driver/driver.h"
#include "morvane_expect.h"
#include "morvane_session.h"
#include "morvane_steps.h"

using namespace gui;
using namespace morvane;

namespace {

// A path of exactly `length` characters: `folder`\aaa...a.bmp.
std::string PathOfLength(const std::string& folder, size_t length) {
    const size_t name = length - folder.size() - 1 - 4;
    return JoinPath(folder, std::string(name, 'a') + ".bmp");
}

// Types `path` (UTF-16) into the file dialog `caption` and presses its OK;
// waits until the dialog has closed.
void ChooseUtf16(Session& s, const char* caption, const std::wstring& path) {
    HWND dialog = WaitForDialog(s.app, caption);
    REQUIRE_MSG(dialog != nullptr, std::string("no \"") + caption + "\" dialog");
    REQUIRE(SetTextUtf16(dialog, kFileNameBox, path));
    REQUIRE(PostCommand(dialog, IDOK));
    REQUIRE_MSG(WaitClosed(dialog), std::string("the \"") + caption + "\" dialog stayed open");
}

// The message that refuses `path`, read in UTF-16, and answered.
void ExpectNameRefused(Session& s, const std::wstring& path, const std::string& when) {
    MessageBoxInfo box = WaitForMessageBox(s.app);
    REQUIRE_MSG(box, when + ": no message");
    std::wstring expected = kNameNotUsable;
    expected.replace(expected.find(L"%s"), 2, path);
    CHECK_EQ(Utf8(MessageBoxTextUtf16(box.hwnd)), Utf8(expected));
    CHECK_EQ(box.caption, std::string(kMainCaption));
    REQUIRE(AnswerMessageBox(box));
}

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

TEST_CASE("File names: a path longer than 259 characters is refused with a message, never taken") {
    const std::string folder = TempFolder("file-names-long");
    const std::string image = JoinPath(folder, "plain.bmp");
    REQUIRE(WriteWholeFile(image, PlainImage(64, 48, 31)));
    // The longest path that works.
    const std::string longest = PathOfLength(folder, 259);
    REQUIRE(WriteWholeFile(longest, PlainImage(64, 48, 32)));
    Session s = Start();
    CrashWatch watch(s.app.Pid());
    OpenReadableImage(s, longest);
    OpenReadableImage(s, image);
    HBITMAP picture = PictureBitmap(s.main);

    // 260 and 280 characters: the dialog's own buffer is too small; 400: the
    // dialog itself would be overrun. A bare name counts with its folder.
    const std::string tooLong[] = {PathOfLength(folder, 260), PathOfLength(folder, 280),
                                   PathOfLength(folder, 400), std::string(300, 'b')};
    for (const std::string& path : tooLong) {
        const std::string when = std::to_string(path.size()) + " characters typed";
        OpenImage(s, path);
        ExpectMessage(s, kPathTooLong, when);
        ExpectNothingOpen(s, when + ", after the message");
        CHECK_MSG(PictureBitmap(s.main) == picture, when + ": the picture changed");
    }

    // Load text and the save dialog refuse it too; the hidden message stays in memory.
    ShowTextPage(s.main);
    REQUIRE(SetText(s.main, kMessageBox, "Not lost."));
    REQUIRE(Click(s.main, kLoadText));
    REQUIRE(FileDialogChoose(WaitForDialog(s.app, "Open"), tooLong[2]));
    ExpectMessage(s, kPathTooLong, "Load text");
    HWND save = HideUpToSaveDialog(s, nullptr, "eight888");
    REQUIRE(FileDialogChoose(save, tooLong[2]));
    ExpectMessage(s, kPathTooLong, "the save dialog");
    ExpectNothingOpen(s, "after the save dialog's message");
    CHECK_EQ(ListFolder(folder), longest.substr(folder.size() + 1) + " plain.bmp");
    REQUIRE(SetText(s.main, kMessageBox, ""));
    ShowImagePage(s.main);
    CHECK_EQ(RevealWith(s, "eight888"), std::string("Not lost."));
    CloseAndExpectExit(s);
}

TEST_CASE("File names: a name the code page cannot hold is refused with a message that shows it") {
    RequireWesternCodePage();
    const std::string folder = TempFolder("file-names-cyrillic");
    const std::wstring cyrillic = Wide(folder) + L"\\\u041f\u0440\u0438\u0432\u0435\u0442.bmp";
    const std::string bytes = PlainImage(64, 48, 33);
    HANDLE file = CreateFileW(cyrillic.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    REQUIRE_MSG(file != INVALID_HANDLE_VALUE, "cannot make the file with a Cyrillic name");
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);

    Session s = Start();
    REQUIRE(Click(s.main, kOpenImage));
    ChooseUtf16(s, "Open", cyrillic);
    ExpectNameRefused(s, cyrillic, "Open image");
    ExpectNothingOpen(s, "after the message");
    CHECK_MSG(!IsEnabled(s.main, kReveal) && !IsEnabled(s.main, kHide),
              "Reveal and Hide became enabled");

    // Saving under such a name is refused the same way, and writes nothing.
    const std::string plain = JoinPath(folder, "plain.bmp");
    REQUIRE(WriteWholeFile(plain, bytes));
    OpenReadableImage(s, plain);
    ShowTextPage(s.main);
    const std::wstring saved = Wide(folder) + L"\\\u0421\u043a\u0440\u044b\u0442\u043e.bmp";
    HideUpToSaveDialog(s, "Under a plain name only.", "eight888");
    ChooseUtf16(s, "Save As", saved);
    ExpectNameRefused(s, saved, "the save dialog");
    ExpectNothingOpen(s, "after the save dialog's message");
    CHECK_MSG(GetFileAttributesW(saved.c_str()) == INVALID_FILE_ATTRIBUTES, "the file was made");
    CloseAndExpectExit(s);
}
