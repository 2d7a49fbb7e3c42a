#include "code_page_text.h"

#include <climits>
#include <new>

namespace {

// WC_NO_BEST_FIT_CHARS keeps "a" from standing in for U+0101 (a with a
// bar); the stand-in for everything the code page lacks is a plain
// question mark.
constexpr DWORD kNoLookAlikes = WC_NO_BEST_FIT_CHARS;
const char kStandIn[] = "?";

const wchar_t* Wide(const char16_t* units) { return reinterpret_cast<const wchar_t*>(units); }

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Notes each character of `units` that has no place in the code page. Only
// called when the whole conversion used the stand-in somewhere.
void NoteLostCharacters(const std::u16string& units, LostCharacters& lost) {
    for (size_t i = 0; i < units.size();) {
        const size_t length =
            i + 1 < units.size() && IsHighSurrogate(units[i]) && IsLowSurrogate(units[i + 1]) ? 2
                                                                                              : 1;
        // Every Windows code page holds ASCII.
        if (units[i] >= 0x80) {
            char bytes[8];
            BOOL standIn = FALSE;
            ::WideCharToMultiByte(CP_ACP, kNoLookAlikes, Wide(&units[i]), static_cast<int>(length),
                                  bytes, sizeof bytes, kStandIn, &standIn);
            if (standIn) lost.Add(&units[i], length);
        }
        i += length;
    }
}

// The caption every message box of the window carries.
std::wstring FromCodePage(const char* text) {
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (size <= 1) return std::wstring();
    std::wstring wide(static_cast<size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], size);
    wide.resize(static_cast<size_t>(size) - 1);
    return wide;
}

std::wstring AppTitleUtf16() { return FromCodePage(AfxGetAppTitle()); }

}  // namespace

std::string ToCodePage(const std::u16string& units, LostCharacters& lost) {
    if (units.empty()) return std::string();
    if (units.size() > static_cast<size_t>(INT_MAX)) throw std::bad_alloc();
    const int count = static_cast<int>(units.size());
    if (::GetACP() == CP_UTF8) {
        // A system that keeps 8-bit text as UTF-8 holds every character (it
        // takes neither the flag nor a stand-in of ours).
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, Wide(units.data()), count, nullptr, 0,
                                               nullptr, nullptr);
        std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
        if (size > 0)
            ::WideCharToMultiByte(CP_UTF8, 0, Wide(units.data()), count, &text[0], size, nullptr,
                                  nullptr);
        return text;
    }
    BOOL standIn = FALSE;
    const int size = ::WideCharToMultiByte(CP_ACP, kNoLookAlikes, Wide(units.data()), count,
                                           nullptr, 0, kStandIn, &standIn);
    std::string text(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        ::WideCharToMultiByte(CP_ACP, kNoLookAlikes, Wide(units.data()), count, &text[0], size,
                              kStandIn, &standIn);
    if (standIn) NoteLostCharacters(units, lost);
    return text;
}

std::u16string WindowTextUtf16(HWND window) {
    const int length = ::GetWindowTextLengthW(window);
    if (length <= 0) return std::u16string();
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    const int copied = ::GetWindowTextW(window, reinterpret_cast<wchar_t*>(&text[0]), length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

void ShowMessageWithName(const char* text, const wchar_t* name) {
    std::wstring wide = FromCodePage(text);
    const std::wstring::size_type at = wide.find(L"%s");
    if (at != std::wstring::npos) wide.replace(at, 2, name);
    ::MessageBoxW(AfxGetSafeOwner(), wide.c_str(), AppTitleUtf16().c_str(), MB_OK);
}

bool GoOnDespiteLostCharacters(const LostCharacters& lost) {
    if (!lost.Any()) return true;
    // An 8-bit message box would show the very characters as question marks.
    const std::u16string text = lost.WarningText();
    return ::MessageBoxW(AfxGetSafeOwner(), Wide(text.c_str()), AppTitleUtf16().c_str(),
                         MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}
