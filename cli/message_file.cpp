#include "message_file.h"

#include <utility>

#include "local_text.h"
#include "utf16_text.h"

namespace {

constexpr uint64_t kMarkBytes = 2;

// "12 bytes", "at least 12 bytes" when the file went on beyond what was read.
std::string Count(uint64_t n, bool known, const char* one, const char* many) {
    return (known ? "" : "at least ") + std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string FromUtf16(const std::string& bytes, int64_t fileSize, Utf16Order order,
                      const std::string& shownName, std::vector<std::string>& warnings) {
    const Utf16Units read =
        ReadUtf16Units(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), order);
    const uint64_t unitsInFile =
        fileSize >= 0 ? (static_cast<uint64_t>(fileSize) - kMarkBytes) / 2 : read.unitsInFile;
    if (read.units.size() < read.unitsInFile) {
        warnings.push_back(shownName +
                           ": the message ends at the file's first zero character; kept " +
                           std::to_string(read.units.size()) + " of " +
                           Count(unitsInFile, fileSize >= 0, "UTF-16 unit", "UTF-16 units"));
    } else if (read.halfUnitDropped) {
        warnings.push_back(shownName +
                           ": the UTF-16 text ends in half a character, which was dropped");
    }
    size_t replaced = 0;
    std::string text = LocalTextFromUtf16(read.units, replaced);
    if (replaced != 0) {
        warnings.push_back(shownName + ": " +
                           Count(replaced, true, "character has", "characters have") +
                           " no equivalent in " + LocalTextName() + " and became a stand-in");
    }
    return text;
}

}  // namespace

uint64_t MessageFileBytesNeeded(uint64_t capacity) { return kMarkBytes + 4 * (capacity + 1); }

std::string MessageFromFileBytes(std::string&& bytes, int64_t fileSize,
                                 const std::string& shownName, std::vector<std::string>& warnings) {
    const Utf16Order order =
        Utf16ByteOrder(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (order != Utf16Order::kNone) {
        return FromUtf16(bytes, fileSize, order, shownName, warnings);
    }
    const size_t kept = bytes.find('\0');
    if (kept == std::string::npos) {
        return std::move(bytes);
    }
    const bool known = fileSize >= 0;
    warnings.push_back(
        shownName + ": the message ends at the file's first zero byte; kept " +
        std::to_string(kept) + " of " +
        Count(known ? static_cast<uint64_t>(fileSize) : bytes.size(), known, "byte", "bytes"));
    bytes.resize(kept);  // in place: a long message is not copied
    return std::move(bytes);
}
