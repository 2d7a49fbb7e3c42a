// Typed reading of one INI section with error messages that name the
// section, the key and the line, and a final check that every key of the
// section was understood.
#pragma once

#include <string>
#include <vector>

#include "ini_text.h"
#include "ini_values.h"

class IniSectionReader {
public:
    IniSectionReader(const IniSection& section, std::string* error);

    bool Has(const std::string& key) const { return m_section.Find(key) != nullptr; }

    // Each reader leaves *out alone when the key is absent and not required,
    // and returns false (with the error set) when the key is required but
    // absent or its value does not read.
    bool Text(const std::string& key, bool required, size_t minLength, size_t maxLength,
              std::string* out);
    bool Int(const std::string& key, bool required, int minimum, int maximum, int* out);
    bool Bool(const std::string& key, bool required, bool* out);
    bool Color(const std::string& key, bool required, Rgb* out);
    bool FillValue(const std::string& key, bool required, Fill* out);
    bool Rect(const std::string& key, DialogRect* out);  // always required

    // Reports `what` about `key` and returns false.
    bool Fail(const std::string& key, const std::string& what);

    // False (with the error set) when the section holds a key that no reader asked for.
    bool Finish();

private:
    const IniEntry* Take(const std::string& key, bool required);

    const IniSection& m_section;
    std::string* m_error;
    std::vector<bool> m_used;
};
