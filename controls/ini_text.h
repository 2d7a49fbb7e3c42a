// A small reader for the INI-style text files of the skin and splash
// controls. Portable: no platform headers, so the rules can be tested natively.
//
// Syntax, one item per line:
//   ; comment            # comment           (blank lines are ignored)
//   [Section name]       a section; names are case-sensitive and unique
//   Key = value          a key of the current section; keys compare without
//                        regard to ASCII case and are unique within a section
// Blanks around names and values are dropped; a value wrapped in double quotes
// keeps its inner blanks. A UTF-8 byte-order mark at the start is skipped.
// Anything else (a key outside a section, a line without '=', an unclosed
// bracket, a NUL byte) makes the whole text malformed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct IniEntry {
    std::string key;
    std::string value;
    int line = 0;  // 1-based line of the entry, for error messages
};

struct IniSection {
    std::string name;
    int line = 0;
    std::vector<IniEntry> entries;

    // The entry for `key` (ASCII case ignored), or nullptr.
    const IniEntry* Find(std::string_view key) const;
};

struct IniDocument {
    std::vector<IniSection> sections;

    // The section named exactly `name`, or nullptr.
    const IniSection* Find(std::string_view name) const;
};

struct IniParseResult {
    bool ok = false;
    std::string error;  // "line N: what is wrong" when !ok
    IniDocument document;
};

IniParseResult ParseIniText(std::string_view text);

// ASCII-only case-insensitive comparison, as the key lookup uses it.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
