#include "bitmap_file.h"

#include <algorithm>

namespace {

constexpr uint32_t kSrgb = 0x73524742;  // 'sRGB'

uint64_t PaletteEntries(const BitmapShape& shape) {
    return shape.bitsPerPixel <= 8 && shape.colours == 0 ? uint64_t{1} << shape.bitsPerPixel
                                                         : shape.colours;
}

uint32_t MasksAfterHeader(const BitmapShape& shape) {
    if (shape.headerBytes != 40) return 0;
    return shape.compression == 3 ? 12 : shape.compression == 6 ? 16 : 0;
}

uint64_t Rows(const BitmapShape& shape) {
    return shape.height < 0 ? uint64_t{0} - static_cast<uint64_t>(shape.height)
                            : static_cast<uint64_t>(shape.height);
}

void PutCoreHeader(Bytes& file, const BitmapShape& shape) {
    PutLittleEndian(file, 18, static_cast<uint16_t>(shape.width), 2);
    PutLittleEndian(file, 20, static_cast<uint16_t>(shape.height), 2);
    PutLittleEndian(file, 22, 1, 2);  // planes
    PutLittleEndian(file, 24, shape.bitsPerPixel, 2);
}

void PutInfoHeader(Bytes& file, const BitmapShape& shape, uint64_t pixelBytes) {
    PutLittleEndian(file, 18, static_cast<uint32_t>(shape.width), 4);
    PutLittleEndian(file, 22, static_cast<uint32_t>(shape.height), 4);
    PutLittleEndian(file, 26, 1, 2);  // planes
    PutLittleEndian(file, 28, shape.bitsPerPixel, 2);
    PutLittleEndian(file, 30, shape.compression, 4);
    PutLittleEndian(file, 34, pixelBytes, 4);
    PutLittleEndian(file, 38, 2835, 4);  // 72 dpi, as pixels per metre
    PutLittleEndian(file, 42, 2835, 4);
    PutLittleEndian(file, 46, shape.colours, 4);
    const bool masksInHeader = shape.headerBytes >= 52 && shape.headerBytes != 64;
    const uint32_t masks =
        masksInHeader ? (shape.headerBytes >= 56 ? 4 : 3) : MasksAfterHeader(shape) / 4;
    for (uint32_t i = 0; i < masks; ++i) {
        PutLittleEndian(file, 54 + 4 * i, shape.masks[i], 4);
    }
    if (shape.headerBytes >= 108) PutLittleEndian(file, 14 + 56, kSrgb, 4);
}

}  // namespace

uint32_t BitmapRowBytes(int32_t width, uint16_t bitsPerPixel) {
    return static_cast<uint32_t>((static_cast<uint64_t>(width) * bitsPerPixel + 31) / 32 * 4);
}

uint32_t BitmapPixelOffset(const BitmapShape& shape) {
    const uint32_t entryBytes = shape.headerBytes == 12 ? 3 : 4;
    return static_cast<uint32_t>(14 + shape.headerBytes + MasksAfterHeader(shape) +
                                 PaletteEntries(shape) * entryBytes);
}

Bytes BitmapFile(const BitmapShape& shape) {
    const uint64_t offset = BitmapPixelOffset(shape);
    const uint64_t pixelBytes =
        uint64_t{BitmapRowBytes(shape.width, shape.bitsPerPixel)} * Rows(shape);
    Bytes file(offset + pixelBytes, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLittleEndian(file, 2, file.size(), 4);
    PutLittleEndian(file, 10, offset, 4);
    PutLittleEndian(file, 14, shape.headerBytes, 4);
    if (shape.headerBytes == 12) {
        PutCoreHeader(file, shape);
    } else {
        PutInfoHeader(file, shape, pixelBytes);
    }
    return file;
}

Bytes BitmapFileWithPixels(const BitmapShape& shape, uint32_t seed) {
    Bytes file = BitmapFile(shape);
    const size_t offset = BitmapPixelOffset(shape);
    const Bytes pixels = RandomBytes(file.size() - offset, seed);
    std::copy(pixels.begin(), pixels.end(), file.begin() + static_cast<std::ptrdiff_t>(offset));
    return file;
}

BitmapShape BitmapShapeOf(int32_t width, int32_t height, uint16_t bitsPerPixel,
                          uint32_t headerBytes, uint32_t compression) {
    BitmapShape shape;
    shape.width = width;
    shape.height = height;
    shape.bitsPerPixel = bitsPerPixel;
    shape.headerBytes = headerBytes;
    shape.compression = compression;
    return shape;
}

BitmapShape WithMasks(BitmapShape shape, uint32_t red, uint32_t green, uint32_t blue,
                      uint32_t alpha) {
    shape.masks[0] = red;
    shape.masks[1] = green;
    shape.masks[2] = blue;
    shape.masks[3] = alpha;
    return shape;
}
