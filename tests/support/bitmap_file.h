// Whole .bmp files for tests: the 14-byte file header, a 40-byte info
// header, a palette and zeroed pixel rows, each row padded to 4 bytes.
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
};

// The bytes of one row of `width` pixels of `bitsPerPixel` bits, padded.
uint32_t BitmapRowBytes(int32_t width, uint16_t bitsPerPixel);

// A complete file of that shape: sizes, pixel offset and a resolution of
// 72 dpi filled in, every palette entry and pixel zero. The pixel rows start
// at kBitmapHeaderBytes + 4 * palette entries.
Bytes BitmapFile(const BitmapShape& shape);
