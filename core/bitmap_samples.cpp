#include "bitmap_samples.h"

namespace {

uint32_t Little16(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8;
}

uint32_t Little32(const unsigned char* p) { return Little16(p) | Little16(p + 2) << 16; }

constexpr size_t kFileHeaderBytes = 14;
constexpr uint32_t kCoreHeaderBytes = 12;  // OS/2 1.x: 16-bit sizes, no compression field
constexpr uint32_t kCompressionNone = 0;   // BI_RGB
constexpr uint64_t kMaxSamples = 0x7FFFFFFF;

bool KnownInfoHeaderSize(uint32_t size) {
    // BITMAPINFOHEADER, its two Adobe extensions, V4 and V5.
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

}  // namespace

SampleCarrier InspectBitmapCarrier(const unsigned char* file, size_t length,
                                   BitmapPixelLayout& layout) {
    if (length < kFileHeaderBytes + 4 || file[0] != 'B' || file[1] != 'M') {
        return SampleCarrier::kNotABitmap;
    }
    const unsigned char* info = file + kFileHeaderBytes;
    const uint32_t headerSize = Little32(info);
    int64_t width = 0;
    int64_t height = 0;
    uint32_t planes = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t compression = kCompressionNone;
    if (headerSize == kCoreHeaderBytes && length >= kFileHeaderBytes + kCoreHeaderBytes) {
        width = Little16(info + 4);
        height = Little16(info + 6);
        planes = Little16(info + 8);
        bitsPerPixel = Little16(info + 10);
    } else if (KnownInfoHeaderSize(headerSize) && length >= kFileHeaderBytes + headerSize) {
        width = static_cast<int32_t>(Little32(info + 4));
        height = static_cast<int32_t>(Little32(info + 8));
        planes = Little16(info + 12);
        bitsPerPixel = Little16(info + 14);
        compression = Little32(info + 16);
    } else {
        return SampleCarrier::kNotABitmap;
    }
    if (width <= 0 || height == 0 || planes != 1) {
        return SampleCarrier::kNotABitmap;
    }
    if (bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16) {
        return compression == kCompressionNone || headerSize == kCoreHeaderBytes
                   ? SampleCarrier::kPalette
                   : SampleCarrier::kCompressed;
    }
    if (bitsPerPixel != 24 && bitsPerPixel != 32) {
        return SampleCarrier::kNotABitmap;
    }
    if (compression != kCompressionNone) {
        return SampleCarrier::kCompressed;
    }
    const uint64_t rows = static_cast<uint64_t>(height < 0 ? -height : height);
    const uint64_t stride = (static_cast<uint64_t>(width) * bitsPerPixel + 31) / 32 * 4;
    const uint64_t samples = static_cast<uint64_t>(width) * 3 * rows;
    if (samples > kMaxSamples) {
        return SampleCarrier::kNotABitmap;
    }
    const uint64_t offset = Little32(file + 10);
    if (offset < kFileHeaderBytes + headerSize) {
        return SampleCarrier::kNotABitmap;
    }
    if (offset > length || stride * rows > length - offset) {
        return SampleCarrier::kTruncated;
    }
    layout.pixelDataOffset = static_cast<uint32_t>(offset);
    layout.width = static_cast<uint32_t>(width);
    layout.rows = static_cast<uint32_t>(rows);
    layout.bytesPerPixel = bitsPerPixel / 8;
    layout.rowStride = static_cast<uint32_t>(stride);
    return SampleCarrier::kCarrier;
}

BitmapSamples::BitmapSamples(unsigned char* file, const BitmapPixelLayout& layout)
    : m_file(file),
      m_layout(layout),
      m_samplesPerRow(3 * layout.width),
      m_count(3 * layout.width * layout.rows) {}
