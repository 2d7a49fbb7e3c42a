// Questions about windows of other processes: which top-level windows a
// process has, their class, caption and owner, and their child controls.
// Everything here reads state the window manager keeps (no message is sent
// to the program), so it never blocks on a busy program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace gui {

// Top-level windows of process `pid`, visible or not, topmost first.
std::vector<HWND> TopLevelWindows(DWORD pid);

std::string ClassName(HWND window);
// The caption of a top-level window (the text the window manager keeps).
std::string WindowCaption(HWND window);
HWND Owner(HWND window);
bool IsDialogClass(HWND window);  // "#32770": dialogs, message boxes, file dialogs

// Direct child windows, in Z order (for a dialog: template order).
std::vector<HWND> Children(HWND parent);
// How many direct children carry control id `id`.
int CountChildrenWithId(HWND parent, int id);

// The screen rectangle of a window.
RECT ScreenRect(HWND window);

}  // namespace gui
