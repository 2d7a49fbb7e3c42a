// UTF-16, which the window's boxes hold, and UTF-8, in which sealed messages
// and their pass phrases are kept: every character of a box survives the
// trip, whatever the system's code page.
#pragma once

#include <string>

#include "framework.h"

std::string Utf8FromUtf16(const std::u16string& units);
// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf16FromUtf8(const std::string& bytes);

// Replaces a window's text (the message box's) with UTF-16 text.
void SetWindowTextUtf16(HWND window, const std::u16string& units);
