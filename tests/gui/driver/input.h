// Keyboard and mouse input as a user gives it. Under Wine on Xvfb there is no
// window manager, so nothing activates a window on its own; the input
// helpers first make the target's top-level window the foreground window,
// then send the keys or the click through SendInput, so they pass through the
// system's own input handling (F1 becomes WM_HELP there, for instance).
// They return once the input is queued; callers poll for its effect.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace gui {

// Makes `window`'s top-level window the foreground window and waits until it is.
bool BringToFront(HWND window);

// Presses and releases one key; it goes to the window that has the keyboard
// focus in `window`'s thread.
bool PressKey(HWND window, WORD vk);
// Presses the keys in order and releases them in reverse: {VK_MENU, VK_F4}.
bool PressChord(HWND window, std::initializer_list<WORD> keys);
// Types text as Unicode key events (each byte of `text` is a Latin-1 character).
bool TypeText(HWND window, const std::string& text);

// Posts WM_KEYDOWN and WM_KEYUP straight to the focused window of `window`'s
// thread: the dialog manager sees them (Esc, Enter, Tab), the system's own
// keyboard handling does not (no WM_HELP for F1).
bool PostKey(HWND window, WORD vk);

// Clicks the left mouse button at the centre of control `id`. Disabled and
// hidden controls do not get the click, as for a user.
bool MouseClick(HWND dialog, int id);

}  // namespace gui
