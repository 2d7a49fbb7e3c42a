// Pure helpers of the file dialog, kept free of platform headers so that
// native tests can check them.
#pragma once

#include <string>

// Converts a filter written with "|" separators ("Bitmap Files (*.bmp)|*.bmp||")
// into the form the common dialogs read: the same pieces separated by NUL
// bytes and ended by two NUL bytes, whether or not the input ends in "||".
// The result's size() counts every byte including the final two NULs.
inline std::string NulSeparatedFilter(const std::string& filter) {
    std::string result = filter;
    for (char& ch : result)
        if (ch == '|') ch = '\0';
    // Strip what the "|" endings produced, then end with exactly two NULs.
    while (!result.empty() && result.back() == '\0') result.pop_back();
    result.append(2, '\0');
    return result;
}

// The default extension as the dialog wants it: without a leading dot (the
// dialog adds its own, so ".bmp" would otherwise give "name..bmp").
inline std::string DefaultExtensionWithoutDot(const std::string& extension) {
    std::string::size_type start = extension.find_first_not_of('.');
    return start == std::string::npos ? std::string() : extension.substr(start);
}
