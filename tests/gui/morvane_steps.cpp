#include "morvane_steps.h"

#include "driver/driver.h"
#include "morvane_expect.h"

using namespace gui;

namespace morvane {
namespace {

constexpr const char* kOpenCaption = "Open";
constexpr const char* kSaveCaption = "Save As";
constexpr unsigned kCliTimeoutMs = 60000;

bool LooksLikeTextPage(HWND main) {
    return IsVisible(main, kMessageBox) && IsVisible(main, kLoadText) && IsVisible(main, kHide) &&
           !IsVisible(main, kOpenImage) && !IsVisible(main, kReveal);
}

bool LooksLikeImagePage(HWND main) {
    return IsVisible(main, kOpenImage) && IsVisible(main, kReveal) &&
           !IsVisible(main, kMessageBox) && !IsVisible(main, kLoadText) && !IsVisible(main, kHide);
}

// A "Yes / No" message box owned by `owner` (the file dialog's replacement prompt).
HWND FindReplacePrompt(const App& app, HWND owner) {
    for (HWND window : app.Windows()) {
        if (IsWindowVisible(window) && IsDialogClass(window) && Owner(window) == owner &&
            GetDlgItem(window, IDYES))
            return window;
    }
    return nullptr;
}

void ChooseInFileDialog(Session& s, const char* caption, const std::string& path) {
    HWND dialog = WaitForDialog(s.app, caption);
    REQUIRE_MSG(dialog != nullptr, std::string("the \"") + caption + "\" dialog did not open");
    REQUIRE_MSG(FileDialogChoose(dialog, path),
                std::string("the \"") + caption + "\" dialog did not take " + path);
    REQUIRE_MSG(Settle(s.main), "the main window does not answer");
}

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

std::string PlainImage(int width, int height, uint32_t seed) {
    std::string image = MakeBitmap(width, height, seed);
    for (size_t at : {size_t{68}, size_t{288}}) {
        for (size_t i = at; i < at + 32 && i < image.size(); ++i) image[i] &= ~1;
    }
    return image;
}

void ShowTextPage(HWND main) {
    REQUIRE(Click(main, kTextPageButton));
    REQUIRE_MSG(WaitUntil([&] { return LooksLikeTextPage(main); }, kUiTimeoutMs, "the text page"),
                "the text page did not show");
}

void ShowImagePage(HWND main) {
    REQUIRE(Click(main, kImagePageButton));
    REQUIRE_MSG(WaitUntil([&] { return LooksLikeImagePage(main); }, kUiTimeoutMs, "the image page"),
                "the image page did not show");
}

void OpenImage(Session& s, const std::string& path) {
    REQUIRE(Click(s.main, kOpenImage));
    ChooseInFileDialog(s, kOpenCaption, path);
}

void OpenReadableImage(Session& s, const std::string& path) {
    OpenImage(s, path);
    REQUIRE_MSG(IsEnabled(s.main, kReveal) && IsEnabled(s.main, kHide),
                "Reveal and Hide are not enabled after opening " + path);
}

void LoadText(Session& s, const std::string& path) {
    REQUIRE(Click(s.main, kLoadText));
    ChooseInFileDialog(s, kOpenCaption, path);
}

HWND WaitForPasswordDialog(Session& s) {
    HWND dialog = WaitForDialog(s.app, kPasswordCaption);
    REQUIRE_MSG(dialog != nullptr, "the password dialog did not open");
    return dialog;
}

void SubmitPassword(HWND dialog, const std::string& password, const char* confirm) {
    REQUIRE(SetText(dialog, kPasswordBox, password));
    if (confirm) REQUIRE(SetText(dialog, kConfirmBox, confirm));
    REQUIRE(Click(dialog, IDOK));
}

void ExpectMessage(Session& s, const std::string& text, const std::string& when) {
    MessageBoxInfo box = WaitForMessageBox(s.app);
    REQUIRE_MSG(box, when + ": no message box \"" + text + "\"");
    CHECK_EQ(box.text, text);
    CHECK_EQ(box.caption, std::string(kMainCaption));
    REQUIRE_MSG(AnswerMessageBox(box), when + ": the message box did not close");
}

void ExpectNothingOpen(Session& s, const std::string& when) {
    REQUIRE_MSG(Settle(s.main), when + ": the main window does not answer");
    for (HWND window : s.app.Windows()) {
        // Dialogs only: the splash card is a window of its own that closes by itself.
        if (window == s.main || !IsWindowVisible(window) || !IsDialogClass(window)) continue;
        std::string what = IsMessageBox(window)
                               ? "the message box \"" + GetText(window, 0xFFFF) + "\""
                               : "the window \"" + WindowCaption(window) + "\"";
        CHECK_MSG(false, when + ": " + what + " is open");
    }
}

HWND HideUpToSaveDialog(Session& s, const char* message, const std::string& password) {
    if (message) REQUIRE(SetText(s.main, kMessageBox, message));
    REQUIRE(Click(s.main, kHide));
    HWND dialog = WaitForPasswordDialog(s);
    SubmitPassword(dialog, password, password.c_str());
    REQUIRE_MSG(WaitClosed(dialog), "the password dialog did not accept \"" + password + "\"");
    HWND save = WaitForDialog(s.app, kSaveCaption);
    REQUIRE_MSG(save != nullptr, "the save dialog did not open");
    return save;
}

void SaveAs(Session& s, HWND saveDialog, const std::string& path) {
    REQUIRE(SetText(saveDialog, kFileNameBox, path));
    REQUIRE(PostCommand(saveDialog, IDOK));
    HWND prompt = nullptr;
    REQUIRE_MSG(WaitUntil(
                    [&] {
                        prompt = FindReplacePrompt(s.app, saveDialog);
                        return prompt || !IsWindow(saveDialog) || !IsWindowVisible(saveDialog);
                    },
                    kUiTimeoutMs, "the save dialog to close or ask"),
                "the save dialog neither closed nor asked to replace " + path);
    if (prompt) {
        REQUIRE(Click(prompt, IDYES));
        REQUIRE_MSG(WaitClosed(saveDialog), "the save dialog stayed open after Yes");
    }
    REQUIRE_MSG(Settle(s.main), "the main window does not answer");
}

void HideAndSave(Session& s, const char* message, const std::string& password,
                 const std::string& path) {
    SaveAs(s, HideUpToSaveDialog(s, message, password), path);
}

std::string RevealWith(Session& s, const std::string& password) {
    REQUIRE(Click(s.main, kReveal));
    HWND dialog = WaitForPasswordDialog(s);
    SubmitPassword(dialog, password);
    REQUIRE_MSG(WaitClosed(dialog), "the password dialog did not accept \"" + password + "\"");
    REQUIRE_MSG(Settle(s.main), "the main window does not answer");
    return GetText(s.main, kMessageBox);
}

HBITMAP PictureBitmap(HWND main) {
    DWORD_PTR bitmap = 0;
    SendMessageTimeoutA(Control(main, kPicture), STM_GETIMAGE, IMAGE_BITMAP, 0, SMTO_BLOCK,
                        Scaled(kUiTimeoutMs), &bitmap);
    return reinterpret_cast<HBITMAP>(bitmap);
}

std::string CliPath() {
    for (const char* relative : {"morvane-cli.exe", "..\\cli\\morvane-cli.exe"}) {
        std::string path = FullPath(JoinPath(RunPaths().binFolder, relative));
        if (FileExists(path)) return path;
    }
    return "";
}

ProgramResult RunCli(const std::string& arguments, const std::string& password) {
    const std::string cli = CliPath();
    REQUIRE_MSG(!cli.empty(), "morvane-cli.exe is not beside Morvane.exe nor in ..\\cli");
    const std::string folder = JoinPath(RunPaths().work, "cli-scratch");
    REQUIRE(MakeFolders(folder));
    const std::string passwordFile = JoinPath(folder, "password.txt");
    REQUIRE(WriteWholeFile(passwordFile, password + "\r\n"));
    return RunProgram(Quoted(cli) + " " + arguments + " --password-file " + Quoted(passwordFile),
                      folder, kCliTimeoutMs);
}

void RequireWesternCodePage() {
    REQUIRE_MSG(GetACP() == 1252,
                "this case needs the code page 1252; the prefix has " + std::to_string(GetACP()));
}

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return "";
    const int count = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), count, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), count, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

std::wstring MessageBoxTextUtf16(HWND box) { return GetTextUtf16(box, 0xFFFF); }

std::string WithPathAndReason(const char* text, const std::string& path, DWORD error) {
    std::string result = text;
    std::string::size_type at = result.find("%s");
    result.replace(at, 2, path);
    at = result.find("%s", at + path.size());
    if (at == std::string::npos) return result;
    char reason[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                   reason, sizeof reason, nullptr);
    std::string line = reason;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    result.replace(at, 2, line);
    return result;
}

std::string OnlyLowBitsDiffer(const std::string& before, const std::string& after) {
    if (before.size() != after.size())
        return "the sizes differ: " + std::to_string(before.size()) + " and " +
               std::to_string(after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(before[i]);
        unsigned char b = static_cast<unsigned char>(after[i]);
        if (i < 68 && a != b) return "header byte " + std::to_string(i) + " changed";
        if ((a ^ b) & 0xFE) return "byte " + std::to_string(i) + " changed beyond its lowest bit";
    }
    return "";
}

}  // namespace morvane
