#include "sealed_command_support.h"

#include "bitmap_samples.h"
#include "sealed_message.h"

namespace {

const char kNeeds[] = "a sealed message needs an uncompressed 24- or 32-bit bitmap";

}  // namespace

std::string SealedCarrierRefusal(const CarrierInspection& inspection) {
    const std::string bits = std::to_string(inspection.rows.bitsPerPixel) + "-bit";
    switch (SealingVerdict(inspection)) {
        case CarrierVerdict::kVisibleChange:
            return std::string(kNeeds) + "; this " + bits + " bitmap's pixels are " +
                   (inspection.palette ? "palette indices"
                                       : "packed colours, not whole bytes of red, green and blue");
        case CarrierVerdict::kRuinsFile:
            if (inspection.kind != CarrierKind::kBitmap) {
                return std::string(kNeeds) + "; this is a " + CarrierKindName(inspection.kind);
            }
            if (inspection.compressed) {
                return std::string(kNeeds) + "; this bitmap's pixels are compressed (" +
                       BitmapCompressionName(inspection.header) + ")";
            }
            return std::string(kNeeds) + "; this bitmap's pixel rows run past the end of the file";
        case CarrierVerdict::kUnknown:
        case CarrierVerdict::kHeaderWouldChange:
        case CarrierVerdict::kSafe:
            break;
    }
    if (inspection.kind == CarrierKind::kUnreadableBitmap) {
        return std::string(kNeeds) + "; this is a " + CarrierKindName(inspection.kind);
    }
    return std::string(kNeeds) + "; this file is of no known picture format";
}

std::string DescribeSealedCapacity(const CarrierInspection& inspection) {
    if (SealingVerdict(inspection) != CarrierVerdict::kSafe) {
        return "none (" + SealedCarrierRefusal(inspection) + ")";
    }
    const SealedCapacity capacity =
        SealedCapacityOf(3 * inspection.rows.width * inspection.rows.height);
    if (capacity.largest == 0) {
        return "none (the picture is too small for a sealed message)";
    }
    return std::to_string(capacity.largest) + " bytes at most; " +
           std::to_string(capacity.lowDetectability) +
           " bytes for low detectability (about 0.05 bits per sample)";
}
