// The colour samples of an uncompressed 24- or 32-bit Windows bitmap held
// whole in memory, in file order: row after row as stored, each pixel's
// blue, green and red bytes; the fourth byte of a 32-bit pixel and the
// padding at the end of each row are not samples.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pixel_samples.h"

// Why a file cannot carry sealed messages.
enum class SampleCarrier {
    kCarrier,     // an uncompressed 24- or 32-bit bitmap whose pixels all lie in the file
    kPalette,     // 1, 4, 8 or 16 bits per pixel: a palette or packed pixels
    kCompressed,  // run-length, bit-field, JPEG or PNG compression
    kNotABitmap,  // not a bitmap, a header of unknown size, or impossible values
    kTruncated,   // the headers promise pixels that the file does not hold
};

// The layout of the pixel rows, as the headers give it.
struct BitmapPixelLayout {
    uint32_t pixelDataOffset = 0;
    uint32_t width = 0;
    uint32_t rows = 0;
    uint32_t bytesPerPixel = 0;  // 3 or 4
    uint32_t rowStride = 0;      // bytes per row, padding included
};

// Reads the headers of `file`. kCarrier with `layout` filled in, or the
// reason it cannot carry a sealed message.
SampleCarrier InspectBitmapCarrier(const unsigned char* file, size_t length,
                                   BitmapPixelLayout& layout);

// The samples of a bitmap that InspectBitmapCarrier accepted. Reads and
// writes the caller's buffer in place; holds no copy of it.
class BitmapSamples final : public PixelSamples {
public:
    BitmapSamples(unsigned char* file, const BitmapPixelLayout& layout);

    uint32_t Count() const override { return m_count; }
    unsigned char Get(uint32_t index) const override { return m_file[Offset(index)]; }
    void Set(uint32_t index, unsigned char value) override { m_file[Offset(index)] = value; }

private:
    size_t Offset(uint32_t index) const {
        const uint32_t row = index / m_samplesPerRow;
        const uint32_t inRow = index - row * m_samplesPerRow;
        const uint32_t pixel = inRow / 3;
        return m_layout.pixelDataOffset + size_t{row} * m_layout.rowStride +
               size_t{pixel} * m_layout.bytesPerPixel + (inRow - 3 * pixel);
    }

    unsigned char* m_file;
    BitmapPixelLayout m_layout;
    uint32_t m_samplesPerRow;
    uint32_t m_count;
};
