// The colour samples of an uncompressed bitmap held whole in memory, as the
// sealed format sees them: row after row as stored, and in each pixel its
// whole 8-bit red, green and blue bytes in the order they are stored (blue,
// green, red for 24 bits). Never a sample: the headers, a palette or masks,
// the padding at the end of each row, the alpha or unused byte of a 32-bit
// pixel. Where the pixels lie comes from the carrier inspection.
#pragma once

#include <cstddef>
#include <cstdint>

#include "carrier_inspection.h"
#include "pixel_samples.h"

// Whether an inspected file can carry a sealed message, in the carrier
// verdicts: kSafe for a bitmap whose pixels have three whole 8-bit colour
// samples each, uncompressed, every row within the file, fewer than 2^31
// samples (headers of any size, masks and profiles never change);
// kVisibleChange for palette indices and packed colours, whose lowest bits
// are not the lowest bits of a colour; kRuinsFile for compressed pixels,
// another picture format, or rows that run past the end of the file;
// kUnknown for a file of no known format or a bitmap whose headers make no
// sense.
CarrierVerdict SealingVerdict(const CarrierInspection& inspection);

// The samples of a bitmap whose SealingVerdict is kSafe. Reads and writes
// the caller's buffer in place; holds no copy of it.
class BitmapSamples final : public PixelSamples {
public:
    BitmapSamples(unsigned char* file, const BitmapRowLayout& rows);

    uint32_t Count() const override { return m_count; }
    unsigned char Get(uint32_t index) const override { return m_file[Offset(index)]; }
    void Set(uint32_t index, unsigned char value) override { m_file[Offset(index)] = value; }

private:
    size_t Offset(uint32_t index) const {
        const uint32_t row = index / m_samplesPerRow;
        const uint32_t inRow = index - row * m_samplesPerRow;
        const uint32_t pixel = inRow / 3;
        return m_offset + size_t{row} * m_stride + size_t{pixel} * m_bytesPerPixel +
               m_sampleByte[inRow - 3 * pixel];
    }

    unsigned char* m_file;
    size_t m_offset;
    size_t m_stride;
    uint32_t m_bytesPerPixel;
    uint32_t m_sampleByte[3];  // the bytes of a pixel that are colour samples
    uint32_t m_samplesPerRow;
    uint32_t m_count;
};
