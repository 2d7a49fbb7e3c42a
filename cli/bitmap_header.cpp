#include "bitmap_header.h"

namespace {

// Bitmap headers are little-endian whatever the machine.
uint32_t LoadLittle16(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}

uint32_t LoadLittle32(const unsigned char* p) {
    return LoadLittle16(p) | LoadLittle16(p + 2) << 16;
}

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // the OS/2 1.x header: 16-bit sizes
constexpr uint32_t kInfoHeaderSize = 40;  // and every later header extends this

}  // namespace

bool ReadBitmapSummary(const unsigned char* bytes, size_t size, BitmapSummary& summary) {
    if (size < kFileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M') {
        return false;
    }
    const unsigned char* info = bytes + kFileHeaderSize;
    const uint32_t infoSize = LoadLittle32(info);
    if (infoSize == kCoreHeaderSize && size >= kFileHeaderSize + kCoreHeaderSize) {
        summary.width = LoadLittle16(info + 4);
        summary.height = LoadLittle16(info + 6);
        summary.bitsPerPixel = static_cast<uint16_t>(LoadLittle16(info + 10));
        return true;
    }
    if (infoSize >= kInfoHeaderSize && size >= kFileHeaderSize + kInfoHeaderSize) {
        const int32_t width = static_cast<int32_t>(LoadLittle32(info + 4));
        const int32_t height = static_cast<int32_t>(LoadLittle32(info + 8));
        summary.width = width;
        summary.height = height < 0 ? -static_cast<int64_t>(height) : height;
        summary.bitsPerPixel = static_cast<uint16_t>(LoadLittle16(info + 14));
        return true;
    }
    return false;
}
