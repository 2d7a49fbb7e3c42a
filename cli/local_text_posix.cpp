#include "local_text.h"
#include "utf16_text.h"

std::string LocalTextFromUtf16(const std::u16string& units, size_t& replaced) {
    return Utf16ToUtf8(units, replaced);
}

const char* LocalTextName() { return "UTF-8"; }
