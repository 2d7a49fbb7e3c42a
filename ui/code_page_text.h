// Text between UTF-16, which the message box holds and Notepad's "Unicode"
// files carry, and the system's 8-bit code page (CP_ACP), in which the
// window keeps and hides every text. A character that code page cannot hold
// becomes a question mark, never a look-alike ("best fit"), and the user is
// told which ones before anything goes on.
#pragma once

#include <string>

#include "framework.h"
#include "lost_characters.h"

// `units` in the code page; every character without a place there becomes
// "?" and is noted in `lost`.
std::string ToCodePage(const std::u16string& units, LostCharacters& lost);

// A window's text (the message box's) as UTF-16.
std::u16string WindowTextUtf16(HWND window);

// `text` (in the code page) with its "%s" replaced by `name`, in a message
// box of the window's caption: the name is shown as it is, whatever the
// code page holds.
void ShowMessageWithName(const char* text, const wchar_t* name);

// True when nothing was lost, or when the user chose OK in the warning that
// names the lost characters; false for Cancel.
bool GoOnDespiteLostCharacters(const LostCharacters& lost);
