/*
 * Converts between UTF-16 and UTF-8 with the platform's two-pass calls: the first pass asks for
 * the output length, and the second fills a string of exactly that size. Empty or over-long input
 * yields an empty result.
 */
#include "utf8_text.h"

#include <climits>

// wchar_t is the 16-bit UTF-16 unit on Windows.
std::string Utf8FromUtf16(const std::u16string& units) {
    // Three UTF-8 bytes per UTF-16 unit is the most the conversion produces, so this bound keeps
    // the byte count within the int the call returns.
    if (units.empty() || units.size() > static_cast<size_t>(INT_MAX) / 3) return std::string();
    const wchar_t* wide = reinterpret_cast<const wchar_t*>(units.data());
    const int count = static_cast<int>(units.size());
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide, count, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return std::string();
    std::string bytes(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, count, &bytes[0], size, nullptr, nullptr);
    return bytes;
}

std::u16string Utf16FromUtf8(const std::string& bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return std::u16string();
    const int count = static_cast<int>(bytes.size());
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), count, nullptr, 0);
    if (size <= 0) return std::u16string();
    std::u16string units(static_cast<size_t>(size), u'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), count, reinterpret_cast<wchar_t*>(&units[0]),
                          size);
    return units;
}

// c_str supplies the terminating null that SetWindowTextW reads up to.
void SetWindowTextUtf16(HWND window, const std::u16string& units) {
    ::SetWindowTextW(window, reinterpret_cast<const wchar_t*>(units.c_str()));
}
