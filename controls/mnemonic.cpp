#include "mnemonic.h"

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

char MnemonicOf(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1];
        ++i;  // "&&"
    }
    return 0;
}

std::string WithMnemonic(const std::string& caption, const std::string& taken) {
    if (MnemonicOf(caption)) return caption;
    std::string takenUpper;
    for (char c : taken) takenUpper += UpperAscii(c);
    auto isFree = [&](size_t i) {
        return IsAsciiLetterOrDigit(caption[i]) &&
               takenUpper.find(UpperAscii(caption[i])) == std::string::npos;
    };
    size_t chosen = std::string::npos;
    for (size_t i = 0; i < caption.size() && chosen == std::string::npos; ++i)
        if ((i == 0 || caption[i - 1] == ' ') && isFree(i)) chosen = i;
    for (size_t i = 0; i < caption.size() && chosen == std::string::npos; ++i)
        if (isFree(i)) chosen = i;
    if (chosen == std::string::npos) return caption;
    return caption.substr(0, chosen) + '&' + caption.substr(chosen);
}
