#include "dialogs.h"

#include "controls.h"
#include "window_query.h"

namespace gui {

bool IsMessageBox(HWND window) {
    if (!IsWindowVisible(window) || !IsDialogClass(window)) return false;
    if (CountChildrenWithId(window, 0xFFFF) != 1) return false;
    HWND text = GetDlgItem(window, 0xFFFF);
    return ClassName(text) == "Static" &&
           (GetDlgItem(window, IDOK) || GetDlgItem(window, IDCANCEL));
}

std::vector<MessageBoxInfo> OpenMessageBoxes(const App& app) {
    std::vector<MessageBoxInfo> boxes;
    for (HWND window : app.Windows()) {
        if (!IsMessageBox(window)) continue;
        boxes.push_back(MessageBoxInfo{window, GetText(window, 0xFFFF), WindowCaption(window)});
    }
    return boxes;
}

MessageBoxInfo WaitForMessageBox(const App& app, unsigned timeoutMs) {
    HWND box = app.WaitForWindow(IsMessageBox, timeoutMs, "a message box");
    if (!box) return MessageBoxInfo{};
    return MessageBoxInfo{box, GetText(box, 0xFFFF), WindowCaption(box)};
}

bool WaitClosed(HWND window, unsigned timeoutMs) {
    return WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, timeoutMs,
                     "the window \"" + WindowCaption(window) + "\" to close");
}

bool AnswerMessageBox(const MessageBoxInfo& box, int buttonId) {
    if (!box.hwnd || !GetDlgItem(box.hwnd, buttonId)) return false;
    Click(box.hwnd, buttonId);
    return WaitClosed(box.hwnd);
}

bool ExpectNoMessageBox(const App& app, unsigned windowMs) {
    return StaysFalse([&] { return !OpenMessageBoxes(app).empty(); }, windowMs,
                      "a message box appeared");
}

namespace {

bool IsDialogWithCaption(HWND window, const std::string& caption) {
    return IsWindowVisible(window) && IsDialogClass(window) && !IsMorvaneMainWindow(window) &&
           WindowCaption(window) == caption;
}

}  // namespace

HWND FindDialog(const App& app, const std::string& caption) {
    for (HWND window : app.Windows()) {
        if (IsDialogWithCaption(window, caption)) return window;
    }
    return nullptr;
}

HWND WaitForDialog(const App& app, const std::string& caption, unsigned timeoutMs) {
    return app.WaitForWindow([&](HWND window) { return IsDialogWithCaption(window, caption); },
                             timeoutMs, "the dialog \"" + caption + "\"");
}

bool FileDialogChoose(HWND dialog, const std::string& path) {
    if (!SetText(dialog, kFileNameBox, path)) return false;
    PostCommand(dialog, IDOK);
    return WaitClosed(dialog);
}

bool FileDialogCancel(HWND dialog) {
    PostCommand(dialog, IDCANCEL);
    return WaitClosed(dialog);
}

}  // namespace gui
