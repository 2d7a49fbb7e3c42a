#include <windows.h>

#include <climits>

#include "local_text.h"

std::string LocalTextFromUtf16(const std::u16string& units, size_t& replaced) {
    replaced = 0;
    if (units.empty()) return std::string();
    if (units.size() > static_cast<size_t>(INT_MAX)) return std::string();
    // wchar_t is the 16-bit UTF-16 unit on Windows.
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(units.data());
    const int count = static_cast<int>(units.size());
    BOOL usedDefault = FALSE;
    // No best-fit mapping: a character without an exact equivalent becomes
    // "?" and is counted, never silently another letter ("a" for "\u0101").
    // A UTF-8 code page takes no flags (and loses nothing).
    const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int size =
        WideCharToMultiByte(CP_ACP, flags, wide, count, nullptr, 0, nullptr, &usedDefault);
    if (size <= 0) return std::string();
    std::string text(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide, count, &text[0], size, nullptr, &usedDefault);
    if (usedDefault) {
        // Count the characters without an equivalent, one at a time (a
        // surrogate pair is one character).
        for (size_t i = 0; i < units.size();) {
            const bool pair = i + 1 < units.size() && units[i] >= 0xD800 && units[i] <= 0xDBFF &&
                              units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF;
            const int length = pair ? 2 : 1;
            BOOL missing = FALSE;
            char buffer[16];
            WideCharToMultiByte(CP_ACP, flags, wide + i, length, buffer, sizeof buffer, nullptr,
                                &missing);
            if (missing) ++replaced;
            i += static_cast<size_t>(length);
        }
    }
    return text;
}

const char* LocalTextName() { return "the ANSI code page"; }
