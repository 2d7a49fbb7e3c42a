#include "bitmap_samples.h"

namespace {

constexpr uint64_t kMaxSamples = 0x7FFFFFFF;

int BitCount(uint32_t bits) {
    int count = 0;
    for (; bits != 0; bits &= bits - 1) {
        ++count;
    }
    return count;
}

}  // namespace

CarrierVerdict SealingVerdict(const CarrierInspection& inspection) {
    CarrierVerdict byKind = CarrierVerdict::kUnknown;
    if (VerdictByKind(inspection.kind, byKind)) {
        return byKind;
    }
    if (inspection.compressed || !inspection.hasRows) {
        return CarrierVerdict::kRuinsFile;
    }
    const BitmapRowLayout& rows = inspection.rows;
    if (inspection.palette || BitCount(rows.colourSampleBytes) != 3) {
        return CarrierVerdict::kVisibleChange;
    }
    if (!inspection.rowsInFile || uint64_t{rows.width} * 3 * rows.height > kMaxSamples) {
        return CarrierVerdict::kRuinsFile;
    }
    return CarrierVerdict::kSafe;
}

BitmapSamples::BitmapSamples(unsigned char* file, const BitmapRowLayout& rows)
    : m_file(file),
      m_offset(static_cast<size_t>(rows.offset)),
      m_stride(static_cast<size_t>(rows.stride)),
      m_bytesPerPixel(rows.bytesPerPixel),
      m_sampleByte{0, 1, 2},
      m_samplesPerRow(3 * rows.width),
      m_count(3 * rows.width * rows.height) {
    uint32_t found = 0;
    for (uint32_t byte = 0; byte < 4 && found < 3; ++byte) {
        if ((rows.colourSampleBytes >> byte & 1) != 0) {
            m_sampleByte[found++] = byte;
        }
    }
}
