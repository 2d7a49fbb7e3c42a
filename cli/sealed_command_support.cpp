#include "sealed_command_support.h"

#include "bitmap_samples.h"
#include "picture_samples.h"
#include "png_codec.h"
#include "sealed_message.h"

namespace {

const char kNeeds[] = "a sealed message needs an 8-bit PNG or an uncompressed 24- or 32-bit bitmap";

std::string DescribeCapacityOf(uint32_t sampleCount) {
    const SealedCapacity capacity = SealedCapacityOf(sampleCount);
    if (capacity.largest == 0) {
        return "none (the picture is too small for a sealed message)";
    }
    return std::to_string(capacity.largest) + " bytes at most; " +
           std::to_string(capacity.lowDetectability) +
           " bytes for low detectability (about 0.05 bits per sample)";
}

const char* PngColourTypeName(uint8_t colourType) {
    switch (colourType) {
        case 0:
            return "greyscale";
        case 2:
            return "RGB";
        case 3:
            return "palette";
        case 4:
            return "greyscale with alpha";
        case 6:
            return "RGB with alpha";
    }
    return "unknown colours";
}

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
    return DescribeCapacityOf(3 * inspection.rows.width * inspection.rows.height);
}

std::string DescribePngSealedCapacity(const PngResult& scan, const PngStructure& structure) {
    if (!scan.Ok()) {
        return "none (" + scan.message + ")";
    }
    const PictureLayout layout = LayoutOfHeader(structure.header);
    if (!PngEncoderWrites(layout)) {
        return std::string("none (this platform's PNG encoder cannot write ") + LayoutName(layout) +
               " pictures)";
    }
    // Alpha never carries: the colour channels alone.
    return DescribeCapacityOf(structure.header.width * structure.header.height *
                              ColourChannelsOf(layout));
}

std::string DescribePng(const PngResult& scan, const PngStructure& structure) {
    if (!structure.headerRead) {
        return "PNG picture (" + scan.message + ")";
    }
    const PngHeader& header = structure.header;
    return "PNG picture, " + std::to_string(header.width) + " x " + std::to_string(header.height) +
           " pixels, " + PngColourTypeName(header.colourType) + ", " +
           std::to_string(header.bitDepth) + " bits per sample" +
           (header.interlaced ? ", interlaced" : "");
}
