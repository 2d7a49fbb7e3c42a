#include "ini_values.h"

#include "ini_text.h"

bool ParseColor(std::string_view text, Rgb* out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned value = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = text[i];
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + digit;
    }
    *out = {static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value)};
    return true;
}

bool ParseFill(std::string_view text, Fill* out) {
    size_t blank = text.find_first_of(" \t");
    if (blank == std::string_view::npos) {
        Rgb color;
        if (!ParseColor(text, &color)) return false;
        *out = {color, color};
        return true;
    }
    std::string_view second = text.substr(blank);
    while (!second.empty() && (second.front() == ' ' || second.front() == '\t'))
        second.remove_prefix(1);
    return ParseColor(text.substr(0, blank), &out->top) && ParseColor(second, &out->bottom);
}

bool ParseBool(std::string_view text, bool* out) {
    if (EqualsIgnoringAsciiCase(text, "yes") || EqualsIgnoringAsciiCase(text, "true") ||
        text == "1") {
        *out = true;
        return true;
    }
    if (EqualsIgnoringAsciiCase(text, "no") || EqualsIgnoringAsciiCase(text, "false") ||
        text == "0") {
        *out = false;
        return true;
    }
    return false;
}

bool ParseInt(std::string_view text, int minimum, int maximum, int* out) {
    if (text.empty() || text.size() > 9) return false;
    bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return false;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    if (value < minimum || value > maximum) return false;
    *out = static_cast<int>(value);
    return true;
}

bool ParseDialogRect(std::string_view text, DialogRect* out) {
    int values[4];
    for (int i = 0; i < 4; ++i) {
        size_t comma = text.find(',');
        if ((i < 3) != (comma != std::string_view::npos)) return false;
        std::string_view part = text.substr(0, comma);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!ParseInt(part, i < 2 ? 0 : 1, 2000, &values[i])) return false;
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
    }
    *out = {values[0], values[1], values[2], values[3]};
    return true;
}
