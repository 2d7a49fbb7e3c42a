// Inspects any file as a carrier and makes its plain copy where one is
// possible. Input: the whole file.
//
// Nothing may be read outside the file, the row layout and the spans must
// lie where they claim, the verdict must agree with the longest safe
// message, and a plain copy must hold the same rows behind a 40-byte header.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "carrier_inspection.h"
#include "fuzz_support.h"
#include "plain_bitmap.h"

MORVANE_FUZZ_DROP_MESSAGES

namespace {

void CheckSpan(const ByteSpan& span, size_t size) {
    FUZZ_CHECK(span.from <= span.to && span.to <= size, "a span lies outside the file");
}

void CheckVerdicts(const CarrierInspection& inspection) {
    const uint64_t longest = LongestSafeMessage(inspection);
    if (longest != 0 && longest != UINT64_MAX) {
        FUZZ_CHECK(HidingVerdict(inspection, longest) == CarrierVerdict::kSafe,
                   "the longest safe message is not safe");
        FUZZ_CHECK(HidingVerdict(inspection, longest + 1) != CarrierVerdict::kSafe,
                   "a longer message is safe too");
    }
    if (longest == UINT64_MAX) {
        FUZZ_CHECK(HidingVerdict(inspection, 1 << 20) == CarrierVerdict::kSafe,
                   "every length is safe, but a long one is not");
    }
}

void CheckPlainCopy(const fuzz::ExactBuffer& file, const CarrierInspection& inspection) {
    std::vector<unsigned char> plain;
    const PlainBitmapResult result = MakePlainBitmap(file.data(), file.size(), plain);
    FUZZ_CHECK(result == CheckPlainBitmap(file.data(), file.size()),
               "checking and converting disagree");
    if (result != PlainBitmapResult::kConverted) {
        FUZZ_CHECK(plain.empty(), "a refused conversion left bytes behind");
        return;
    }
    const BitmapRowLayout& rows = inspection.rows;
    const uint64_t rowBytes = rows.stride * rows.height;
    FUZZ_CHECK(plain.size() >= rowBytes && plain.size() - rowBytes <= 66,
               "the plain copy is not its headers and rows");
    FUZZ_CHECK(std::memcmp(plain.data() + (plain.size() - rowBytes), file.data() + rows.offset,
                           rowBytes) == 0,
               "the plain copy changed a pixel row");
    const CarrierInspection after = InspectCarrier(plain.data(), plain.size());
    FUZZ_CHECK(after.kind == CarrierKind::kBitmap && after.header.headerBytes == 40 &&
                   after.rowsInFile && after.rows.width == rows.width &&
                   after.rows.height == rows.height && after.rows.topDown == rows.topDown &&
                   after.rows.bitsPerPixel == rows.bitsPerPixel,
               "the plain copy describes other rows");
    const CarrierVerdict verdict = HidingVerdict(after, 1 << 20);
    FUZZ_CHECK(verdict == CarrierVerdict::kSafe || verdict == CarrierVerdict::kVisibleChange,
               "hiding would still change the plain copy's header");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ExactBuffer file(data, size);
    const CarrierInspection inspection = InspectCarrier(file.data(), file.size());
    CheckSpan(inspection.headerFields, size);
    CheckSpan(inspection.profile, size);
    CheckSpan(inspection.visiblePixels, size);
    if (inspection.hasRows && inspection.rowsInFile) {
        FUZZ_CHECK(inspection.rows.offset + inspection.rows.stride * inspection.rows.height <= size,
                   "rows said to be in the file run past it");
    }
    CheckVerdicts(inspection);
    if (inspection.kind == CarrierKind::kBitmap) {
        CheckPlainCopy(file, inspection);
    }
    return 0;
}
