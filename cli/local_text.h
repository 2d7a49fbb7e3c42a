// UTF-16 text in the 8-bit text the tool hides, one implementation per
// platform: UTF-8 on Linux (local_text_posix.cpp), the ANSI code page on
// Windows, which Morvane.exe reads and writes (local_text_win.cpp).
#pragma once

#include <cstddef>
#include <string>

// The text of `units`; `replaced` counts the characters that it cannot
// hold and that became a stand-in ('?' or U+FFFD).
std::string LocalTextFromUtf16(const std::u16string& units, size_t& replaced);

// The name of that text, for messages: "UTF-8" or "the ANSI code page".
const char* LocalTextName();
