// Modal windows of the program: message boxes, its own dialogs and the
// system's file dialogs. All are top-level "#32770" windows of the process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "app.h"
#include "wait.h"

namespace gui {

struct MessageBoxInfo {
    HWND hwnd = nullptr;
    std::string text;     // the static control 65535
    std::string caption;  // the window's caption
    explicit operator bool() const { return hwnd != nullptr; }
};

// A message box: a visible "#32770" window with exactly one static control
// of id 65535 (the text) and an OK (1) or Cancel (2) button. (An about box
// has several such statics, and so does not count.)
bool IsMessageBox(HWND window);

// The message boxes the process shows now, topmost first.
std::vector<MessageBoxInfo> OpenMessageBoxes(const App& app);

// Waits for a message box of the process; an empty result when none appears.
MessageBoxInfo WaitForMessageBox(const App& app, unsigned timeoutMs = kUiTimeoutMs);

// Presses button `buttonId` of the box (posted) and waits until the box has
// closed. False when the box has no such button or stays open.
bool AnswerMessageBox(const MessageBoxInfo& box, int buttonId = IDOK);

// True when no message box of the process appears during `windowMs`.
bool ExpectNoMessageBox(const App& app, unsigned windowMs = 1500);

// The visible "#32770" window of the process with this caption (other than
// the main window), now; null when there is none.
HWND FindDialog(const App& app, const std::string& caption);

// Waits for a visible "#32770" window of the process with this caption
// (other than the main window): "Password", "About Morvane", "Open", ...
HWND WaitForDialog(const App& app, const std::string& caption, unsigned timeoutMs = kUiTimeoutMs);

// Waits until `window` is gone (destroyed or hidden).
bool WaitClosed(HWND window, unsigned timeoutMs = kUiTimeoutMs);

// File dialogs (open and save): the file name box is control 1148.
// FileDialogChoose types `path` there, presses the default button (IDOK) and
// waits for the dialog to close; false if it stays open (for instance behind
// an overwrite prompt, a message box owned by the dialog: answer it with
// WaitForMessageBox and AnswerMessageBox, then WaitClosed(dialog)).
constexpr int kFileNameBox = 1148;
bool FileDialogChoose(HWND dialog, const std::string& path);
bool FileDialogCancel(HWND dialog);

}  // namespace gui
