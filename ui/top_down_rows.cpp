#include "top_down_rows.h"

#include "bitmap_fit.h"

bool FindTopDownRows(const unsigned char* head, size_t headLength, uint64_t fileSize,
                     TopDownRows& rows) {
    if (!BitmapFitsInFile(head, headLength, fileSize)) return false;
    BitmapHeader header;
    if (!ReadBitmapHeader(head, headLength, header) || !header.topDown) return false;
    if (header.bitsPerPixel != 16 && header.bitsPerPixel != 24 && header.bitsPerPixel != 32)
        return false;
    const bool bitFields = header.compression == kBitmapBitFields;
    if (header.compression != kBitmapRgb && !bitFields) return false;
    if (bitFields && !header.hasMasks) return false;
    // BitmapFitsInFile has checked that width and height are positive, that
    // the rows end within the file and so that both fit in 32 bits.
    rows.rowBytes = BitmapRowBytes(static_cast<uint64_t>(header.width), header.bitsPerPixel);
    rows.rows = static_cast<uint32_t>(header.height);
    rows.width = static_cast<uint32_t>(header.width);
    rows.bitsPerPixel = header.bitsPerPixel;
    rows.pixelOffset = header.pixelOffset ? header.pixelOffset : BitmapColourTableEnd(header);
    rows.bitFields = bitFields;
    rows.masks = header.masks;
    return true;
}
