/*
 * Reads typed values from one parsed INI section and tracks which entries were consumed. Each
 * getter takes the first entry whose key matches without regard to ASCII case, marks it used, and
 * parses and range-checks it. On failure it writes a message naming the section and the line into
 * the shared error string and returns false. Finish should come after all the getters, so that it
 * can reject any entry none of them took.
 */
#include "ini_reader.h"

IniSectionReader::IniSectionReader(const IniSection& section, std::string* error)
    : m_section(section), m_error(error), m_used(section.entries.size(), false) {}

const IniEntry* IniSectionReader::Take(const std::string& key, bool required) {
    for (size_t i = 0; i < m_section.entries.size(); ++i) {
        // Only the first match is taken; a duplicate key stays unused, so Finish reports it as
        // unknown.
        if (EqualsIgnoringAsciiCase(m_section.entries[i].key, key)) {
            m_used[i] = true;
            return &m_section.entries[i];
        }
    }
    // A missing optional key sets no error; the getters then return true and leave *out unchanged.
    if (required)
        *m_error = "[" + m_section.name + "] (line " + std::to_string(m_section.line) +
                   ") lacks the key " + key;
    return nullptr;
}

bool IniSectionReader::Fail(const std::string& key, const std::string& what) {
    // The lookup only adds a line number; without a match the message has none.
    const IniEntry* entry = m_section.Find(key);
    *m_error = "[" + m_section.name + "] " + key;
    if (entry) *m_error += " (line " + std::to_string(entry->line) + ")";
    *m_error += ": " + what;
    return false;
}

bool IniSectionReader::Text(const std::string& key, bool required, size_t minLength,
                            size_t maxLength, std::string* out) {
    const IniEntry* entry = Take(key, required);
    if (!entry) return !required;
    if (entry->value.size() < minLength || entry->value.size() > maxLength)
        return Fail(key, "must be " + std::to_string(minLength) + " to " +
                             std::to_string(maxLength) + " characters long");
    *out = entry->value;
    return true;
}

bool IniSectionReader::Int(const std::string& key, bool required, int minimum, int maximum,
                           int* out) {
    const IniEntry* entry = Take(key, required);
    if (!entry) return !required;
    if (!ParseInt(entry->value, minimum, maximum, out))
        return Fail(key, "'" + entry->value + "' is not a whole number from " +
                             std::to_string(minimum) + " to " + std::to_string(maximum));
    return true;
}

bool IniSectionReader::Bool(const std::string& key, bool required, bool* out) {
    const IniEntry* entry = Take(key, required);
    if (!entry) return !required;
    if (!ParseBool(entry->value, out)) return Fail(key, "'" + entry->value + "' is not yes or no");
    return true;
}

bool IniSectionReader::Color(const std::string& key, bool required, Rgb* out) {
    const IniEntry* entry = Take(key, required);
    if (!entry) return !required;
    if (!ParseColor(entry->value, out))
        return Fail(key, "'" + entry->value + "' is not a colour (#RRGGBB)");
    return true;
}

bool IniSectionReader::FillValue(const std::string& key, bool required, Fill* out) {
    const IniEntry* entry = Take(key, required);
    if (!entry) return !required;
    if (!ParseFill(entry->value, out))
        return Fail(key, "'" + entry->value + "' is not a fill (#RRGGBB, or two for a gradient)");
    return true;
}

bool IniSectionReader::Rect(const std::string& key, DialogRect* out) {
    // A rectangle is always required, so a missing key fails here.
    const IniEntry* entry = Take(key, true);
    if (!entry) return false;
    if (!ParseDialogRect(entry->value, out))
        return Fail(key, "'" + entry->value + "' is not x,y,width,height in dialog units");
    return true;
}

bool IniSectionReader::Finish() {
    // Only the first unused entry is reported.
    for (size_t i = 0; i < m_used.size(); ++i) {
        if (!m_used[i]) {
            const IniEntry& entry = m_section.entries[i];
            *m_error = "[" + m_section.name + "] line " + std::to_string(entry.line) +
                       ": unknown key '" + entry.key + "'";
            return false;
        }
    }
    return true;
}
