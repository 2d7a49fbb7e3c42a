// Acting on the controls of another process's dialog, the way a test needs:
// click, type, read. Anything that may open a modal window (a click, a
// command) is posted, never sent: a SendMessage across processes would wait
// for the handler, and the handler would wait for the modal window that the
// driver is supposed to answer. Reads and text changes are sent with a time
// limit (WM_GETTEXT and WM_SETTEXT are marshalled between processes).
#pragma once

#include <windows.h>

#include <string>

namespace gui {

HWND Control(HWND dialog, int id);  // null when the dialog has no such control

// Posts BM_CLICK to the button. Note: Wine's buttons act on BM_CLICK even
// when disabled or hidden; use MouseClick to click as a user would.
bool Click(HWND dialog, int id);
// Posts WM_COMMAND(id, BN_CLICKED) to the dialog, as a button or an
// accelerator would send it.
bool PostCommand(HWND dialog, int id);
// Posts a message to a window (for WM_CLOSE, WM_SYSCOMMAND and the like).
bool Post(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// WM_SETTEXT / WM_GETTEXT with a time limit. GetText returns "" (and notes
// the failure) when the window does not answer.
bool SetText(HWND dialog, int id, const std::string& text);
std::string GetText(HWND dialog, int id);
std::string GetWindowTextOf(HWND window);
// The same in UTF-16, for characters outside the 8-bit code page.
bool SetTextUtf16(HWND dialog, int id, const std::wstring& text);
std::wstring GetTextUtf16(HWND dialog, int id);

// The control's own WS_VISIBLE style (what ShowWindow changed), and whether it
// is enabled.
bool IsVisible(HWND dialog, int id);
bool IsEnabled(HWND dialog, int id);

// The window that has the keyboard focus in `window`'s thread (null if none),
// and its control id (0 when no window of that thread has the focus).
HWND FocusedWindow(HWND window);
int FocusedControlId(HWND dialog);

// Moves the keyboard focus to control `id` (WM_NEXTDLGCTL, as the dialog
// manager does for Tab) and waits until it is there.
bool FocusControl(HWND dialog, int id);

}  // namespace gui
