// Where the pixel rows of a top-down bitmap lie, for the window's picture.
//
// The platform's bitmap loader returns an all-black picture for an
// uncompressed 16-, 24- or 32-bit bitmap stored top-down (a negative height)
// under Wine, although the same pixels stored bottom-up show correctly. Such
// a bitmap is drawn from its rows instead (top_down_picture). Free of
// platform headers for the native tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bitmap_header.h"  // BitmapMasks, kBitmapHeadBytes

struct TopDownRows {
    uint64_t pixelOffset = 0;  // where the first (top) row starts in the file
    uint64_t rowBytes = 0;     // one stored row, padding included
    uint32_t rows = 0;
    uint32_t width = 0;
    uint32_t bitsPerPixel = 0;  // 16, 24 or 32
    bool bitFields = false;     // colours placed by `masks`, else the default layout
    BitmapMasks masks;
};

// `head` holds the first min(kBitmapHeadBytes, fileSize) bytes of a file of
// `fileSize` bytes. True when the file is a bitmap that passes
// BitmapFitsInFile, is stored top-down, uncompressed (or with bit fields) at
// 16, 24 or 32 bits per pixel; `rows` then says where its pixels lie, all
// within the file.
bool FindTopDownRows(const unsigned char* head, size_t headLength, uint64_t fileSize,
                     TopDownRows& rows);
