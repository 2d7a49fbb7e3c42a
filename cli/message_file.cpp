#include "message_file.h"

#include <cstring>

#include "local_text.h"
#include "utf16_text.h"

namespace {

std::string Count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string FromUtf16(const std::vector<unsigned char>& bytes, Utf16Order order,
                      const std::string& shownName, std::vector<std::string>& warnings) {
    const Utf16Units read = ReadUtf16Units(bytes.data(), bytes.size(), order);
    if (read.units.size() < read.unitsInFile) {
        warnings.push_back(shownName +
                           ": the message ends at the file's first zero character; kept " +
                           std::to_string(read.units.size()) + " of " +
                           Count(read.unitsInFile, "UTF-16 unit", "UTF-16 units"));
    } else if (read.halfUnitDropped) {
        warnings.push_back(shownName +
                           ": the UTF-16 text ends in half a character, which was dropped");
    }
    size_t replaced = 0;
    std::string text = LocalTextFromUtf16(read.units, replaced);
    if (replaced != 0) {
        warnings.push_back(shownName + ": " + Count(replaced, "character has", "characters have") +
                           " no equivalent in " + LocalTextName() + " and became a stand-in");
    }
    return text;
}

}  // namespace

std::string MessageFromFileBytes(const std::vector<unsigned char>& bytes,
                                 const std::string& shownName, std::vector<std::string>& warnings) {
    const Utf16Order order = Utf16ByteOrder(bytes.data(), bytes.size());
    if (order != Utf16Order::kNone) {
        return FromUtf16(bytes, order, shownName, warnings);
    }
    // memchr: a message file can be megabytes long.
    const void* zero = bytes.empty() ? nullptr : std::memchr(bytes.data(), 0, bytes.size());
    if (zero == nullptr) {
        return std::string(bytes.begin(), bytes.end());
    }
    const size_t kept = static_cast<const unsigned char*>(zero) - bytes.data();
    warnings.push_back(shownName + ": the message ends at the file's first zero byte; kept " +
                       std::to_string(kept) + " of " + Count(bytes.size(), "byte", "bytes"));
    return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(kept));
}
