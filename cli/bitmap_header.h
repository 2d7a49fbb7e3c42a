// A look at a bitmap file's headers, for the info command only: hiding
// never depends on the image format.
#pragma once

#include <cstddef>
#include <cstdint>

struct BitmapSummary {
    int64_t width = 0;
    int64_t height = 0;  // rows, whichever way up they are stored
    uint16_t bitsPerPixel = 0;
};

// True when `bytes` start like a Windows bitmap file ("BM" and a known
// information header); `summary` then holds what the headers say.
bool ReadBitmapSummary(const unsigned char* bytes, size_t size, BitmapSummary& summary);
