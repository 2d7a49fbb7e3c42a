// Whole .bmp files for tests: the 14-byte file header, an information
// header (40 bytes unless asked otherwise), colour masks, a palette and
// zeroed pixel rows, each row padded to 4 bytes.
#pragma once

#include <cstdint>

#include "bytes.h"

constexpr size_t kBitmapHeaderBytes = 14 + 40;

struct BitmapShape {
    int32_t width = 0;
    int32_t height = 0;  // negative: rows from the top
    uint16_t bitsPerPixel = 24;
    // Palette entries: 0 means all 2^depth for depths up to 8 bits, none above.
    uint32_t colours = 0;
    // The information header: 12 (OS/2 1.x: 16-bit sizes, 3-byte palette
    // entries), 40, 52, 56, 64 (OS/2 2.x), 108 (V4) or 124 (V5) bytes. V4
    // and V5 headers say sRGB.
    uint32_t headerBytes = 40;
    uint32_t compression = 0;  // 0 uncompressed, 1 RLE8, 2 RLE4, 3 bit fields, ...
    // Red, green, blue and alpha masks: in a header of 52 bytes or more
    // (not OS/2's), and after a 40-byte one for bit fields (3: three, 6: four).
    uint32_t masks[4] = {0, 0, 0, 0};
};

// A shape in one call: `width` by `height` pixels of `bitsPerPixel` bits,
// behind an information header of `headerBytes`.
BitmapShape BitmapShapeOf(int32_t width, int32_t height, uint16_t bitsPerPixel,
                          uint32_t headerBytes = 40, uint32_t compression = 0);

// `shape` with red, green, blue and alpha masks.
BitmapShape WithMasks(BitmapShape shape, uint32_t red, uint32_t green, uint32_t blue,
                      uint32_t alpha = 0);

// The bytes of one row of `width` pixels of `bitsPerPixel` bits, padded.
uint32_t BitmapRowBytes(int32_t width, uint16_t bitsPerPixel);

// Where the pixel rows of a file of that shape start: after the headers,
// the masks that follow a 40-byte header and the palette.
uint32_t BitmapPixelOffset(const BitmapShape& shape);

// A complete file of that shape: sizes, pixel offset and a resolution of
// 72 dpi filled in, every palette entry and pixel zero.
Bytes BitmapFile(const BitmapShape& shape);

// The same with every byte from the pixel offset on drawn from `seed`
// (RandomBytes), padding included.
Bytes BitmapFileWithPixels(const BitmapShape& shape, uint32_t seed);
