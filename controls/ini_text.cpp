#include "ini_text.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LineError(int line, const std::string& what) {
    return "line " + std::to_string(line) + ": " + what;
}

}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

const IniEntry* IniSection::Find(std::string_view key) const {
    for (const IniEntry& entry : entries) {
        if (EqualsIgnoringAsciiCase(entry.key, key)) return &entry;
    }
    return nullptr;
}

const IniSection* IniDocument::Find(std::string_view name) const {
    for (const IniSection& section : sections) {
        if (section.name == name) return &section;
    }
    return nullptr;
}

IniParseResult ParseIniText(std::string_view text) {
    IniParseResult result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (text.find('\0') != std::string_view::npos) {
        result.error = "the text holds a NUL byte";
        return result;
    }

    IniSection* current = nullptr;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);

        if (line.empty() || line.front() == ';' || line.front() == '#') continue;

        if (line.front() == '[') {
            if (line.back() != ']') {
                result.error = LineError(lineNumber, "section header without closing ']'");
                return result;
            }
            std::string_view name = Trim(line.substr(1, line.size() - 2));
            if (name.empty() || name.find_first_of("[]") != std::string_view::npos) {
                result.error = LineError(lineNumber, "bad section name");
                return result;
            }
            if (result.document.Find(name)) {
                result.error =
                    LineError(lineNumber, "section [" + std::string(name) + "] appears twice");
                return result;
            }
            result.document.sections.push_back({std::string(name), lineNumber, {}});
            current = &result.document.sections.back();
            continue;
        }

        size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            result.error = LineError(lineNumber, "expected 'Key = value'");
            return result;
        }
        if (!current) {
            result.error = LineError(lineNumber, "key outside of any section");
            return result;
        }
        std::string_view key = Trim(line.substr(0, equals));
        std::string_view value = Trim(line.substr(equals + 1));
        if (key.empty()) {
            result.error = LineError(lineNumber, "empty key");
            return result;
        }
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (current->Find(key)) {
            result.error = LineError(lineNumber, "key '" + std::string(key) +
                                                     "' appears twice in [" + current->name + "]");
            return result;
        }
        current->entries.push_back({std::string(key), std::string(value), lineNumber});
    }
    result.ok = true;
    return result;
}
