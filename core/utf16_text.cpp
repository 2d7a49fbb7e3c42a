#include "utf16_text.h"

#include "byte_order.h"

namespace {

constexpr size_t kMarkBytes = 2;
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

Utf16Order Utf16ByteOrder(const unsigned char* bytes, size_t size) {
    if (bytes == nullptr || size < kMarkBytes) return Utf16Order::kNone;
    if (bytes[0] == 0xFF && bytes[1] == 0xFE) return Utf16Order::kLittleEndian;
    if (bytes[0] == 0xFE && bytes[1] == 0xFF) return Utf16Order::kBigEndian;
    return Utf16Order::kNone;
}

Utf16Units ReadUtf16Units(const unsigned char* bytes, size_t size, Utf16Order order) {
    Utf16Units result;
    if (order == Utf16Order::kNone || size < kMarkBytes) return result;
    const size_t body = size - kMarkBytes;
    result.unitsInFile = body / 2;
    result.halfUnitDropped = body % 2 != 0;
    const unsigned char* p = bytes + kMarkBytes;
    for (size_t i = 0; i < result.unitsInFile; ++i, p += 2) {
        const char16_t unit = static_cast<char16_t>(
            order == Utf16Order::kLittleEndian ? LoadLittleEndian16(p) : LoadBigEndian16(p));
        if (unit == 0) break;
        result.units += unit;
    }
    return result;
}

std::string Utf16ToUtf8(const std::u16string& units, size_t& replaced) {
    replaced = 0;
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (IsHighSurrogate(c) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            c = kReplacementCharacter;
            ++replaced;
        }
        AppendUtf8(c, out);
    }
    return out;
}
