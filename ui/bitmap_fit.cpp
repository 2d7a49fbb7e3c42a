#include "bitmap_fit.h"

#include "bitmap_header.h"

namespace {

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

// The pixel data the loader reads, as `count` pieces of `pieceBytes` bytes
// (rows, or one run-length block); false for data it cannot take.
bool PixelData(const BitmapHeader& header, uint64_t& pieceBytes, uint64_t& count) {
    switch (header.compression) {
        case kBitmapRgb:
            break;
        case kBitmapBitFields:
            if (header.bitsPerPixel != 16 && header.bitsPerPixel != 32) return false;
            break;
        case kBitmapRle8:
        case kBitmapRle4:
            if (header.bitsPerPixel != (header.compression == kBitmapRle8 ? 8u : 4u) ||
                header.imageBytes == 0)
                return false;
            pieceBytes = header.imageBytes;
            count = 1;
            return true;
        default:
            return false;  // JPEG, PNG and the like: not for this loader
    }
    pieceBytes = BitmapRowBytes(static_cast<uint64_t>(header.width), header.bitsPerPixel);
    count = static_cast<uint64_t>(header.height);
    return true;
}

}  // namespace

bool BitmapFitsInFile(const unsigned char* head, size_t headLength, uint64_t fileSize) {
    if (headLength > fileSize) return false;
    BitmapHeader header;
    if (!ReadBitmapHeader(head, headLength, header)) return false;
    if (!header.coreHeader && header.headerBytes > kBitmapV5HeaderBytes) return false;
    if (!header.headerComplete) return false;  // also past the file's end
    if (header.width <= 0 || header.height == 0 || header.planes != 1 ||
        !KnownDepth(header.bitsPerPixel))
        return false;

    // The colour table (and the three masks of an info header with bit fields).
    const uint64_t paletteLimit =
        header.bitsPerPixel <= 8 ? (uint64_t{1} << header.bitsPerPixel) : 256;
    if (header.coloursUsed > paletteLimit) return false;
    const uint64_t tableEnd = BitmapColourTableEnd(header);
    if (tableEnd > fileSize) return false;

    uint64_t pieceBytes = 0;
    uint64_t count = 0;
    if (!PixelData(header, pieceBytes, count)) return false;
    const uint64_t bitsStart = header.pixelOffset ? header.pixelOffset : tableEnd;
    return BitmapSpanFits(bitsStart, pieceBytes, count, fileSize);
}
