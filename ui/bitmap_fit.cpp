#include "bitmap_fit.h"

namespace {

constexpr uint64_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kLargestInfoHeaderBytes = 124;  // BITMAPV5HEADER

constexpr uint32_t kRgb = 0;
constexpr uint32_t kRle8 = 1;
constexpr uint32_t kRle4 = 2;
constexpr uint32_t kBitFields = 3;

uint32_t Load16(const unsigned char* p) { return p[0] | (uint32_t{p[1]} << 8); }

uint32_t Load32(const unsigned char* p) {
    return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool KnownDepth(uint32_t bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool BitmapFitsInFile(const unsigned char* head, size_t headLength, uint64_t fileSize) {
    if (headLength > fileSize || headLength < kFileHeaderBytes + 4) return false;
    if (head[0] != 'B' || head[1] != 'M') return false;
    const uint32_t pixelOffset = Load32(head + 10);
    const uint32_t headerBytes = Load32(head + 14);
    const bool core = headerBytes == kCoreHeaderBytes;
    if (!core && (headerBytes < kInfoHeaderBytes || headerBytes > kLargestInfoHeaderBytes))
        return false;
    if (kFileHeaderBytes + headerBytes > headLength) return false;  // also past the file's end

    const unsigned char* info = head + kFileHeaderBytes;
    uint64_t width = 0;
    uint64_t height = 0;
    uint32_t planes = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = kRgb;
    uint32_t imageBytes = 0;
    uint32_t coloursUsed = 0;
    if (core) {
        width = Load16(info + 4);
        height = Load16(info + 6);
        planes = Load16(info + 8);
        bitsPerPixel = Load16(info + 10);
    } else {
        const auto signedWidth = static_cast<int32_t>(Load32(info + 4));
        const auto signedHeight = static_cast<int32_t>(Load32(info + 8));
        if (signedWidth <= 0 || signedHeight == 0) return false;
        width = static_cast<uint64_t>(signedWidth);
        // A negative height means rows from the top; its size is the same.
        height = signedHeight > 0 ? static_cast<uint64_t>(signedHeight)
                                  : uint64_t{0} - static_cast<uint64_t>(int64_t{signedHeight});
        planes = Load16(info + 12);
        bitsPerPixel = Load16(info + 14);
        compression = Load32(info + 16);
        imageBytes = Load32(info + 20);
        coloursUsed = Load32(info + 32);
    }
    if (width == 0 || height == 0 || planes != 1 || !KnownDepth(bitsPerPixel)) return false;

    // The colour table (and the three masks of an info header with bit fields).
    const uint64_t paletteLimit = bitsPerPixel <= 8 ? (uint64_t{1} << bitsPerPixel) : 256;
    if (coloursUsed > paletteLimit) return false;
    const uint64_t colours = coloursUsed ? coloursUsed : (bitsPerPixel <= 8 ? paletteLimit : 0);
    uint64_t tableEnd = kFileHeaderBytes + headerBytes + colours * (core ? 3 : 4);
    if (compression == kBitFields && headerBytes == kInfoHeaderBytes) tableEnd += 12;
    if (tableEnd > fileSize) return false;

    const uint64_t bitsStart = pixelOffset ? pixelOffset : tableEnd;
    uint64_t pixelBytes = 0;
    switch (compression) {
        case kRgb:
            pixelBytes = (width * bitsPerPixel + 31) / 32 * 4 * height;
            break;
        case kBitFields:
            if (bitsPerPixel != 16 && bitsPerPixel != 32) return false;
            pixelBytes = (width * bitsPerPixel + 31) / 32 * 4 * height;
            break;
        case kRle8:
        case kRle4:
            if (bitsPerPixel != (compression == kRle8 ? 8u : 4u) || imageBytes == 0) return false;
            pixelBytes = imageBytes;
            break;
        default:
            return false;  // JPEG, PNG and the like: not for this loader
    }
    // width and height are below 2^31 and the depth at most 32, so none of
    // the products above overflows 64 bits.
    return bitsStart <= fileSize && pixelBytes <= fileSize - bitsStart;
}
