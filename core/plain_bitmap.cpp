#include "plain_bitmap.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "byte_order.h"
#include "carrier_inspection.h"

namespace {

constexpr uint32_t kColourSpaceSrgb = 0x73524742;     // 'sRGB'
constexpr uint32_t kColourSpaceWindows = 0x57696E20;  // 'Win ': the system's, sRGB
constexpr uint32_t kColourSpaceCalibrated = 0;        // LCS_CALIBRATED_RGB
constexpr uint32_t kMaskBytes = 12;

// The colour space says what uncompressed pixels of a plain file mean.
PlainBitmapResult CheckColourSpace(const BitmapHeader& header) {
    if (header.headerBytes < kBitmapV4HeaderBytes) return PlainBitmapResult::kConverted;
    switch (header.colourSpaceType) {
        case kColourSpaceSrgb:
        case kColourSpaceWindows:
            return PlainBitmapResult::kConverted;
        case kColourSpaceCalibrated:
            // Many writers leave the whole block zero: no calibration at all.
            return header.calibrated ? PlainBitmapResult::kCalibratedColours
                                     : PlainBitmapResult::kConverted;
        default:
            return header.profileBytes != 0 ? PlainBitmapResult::kColourProfile
                                            : PlainBitmapResult::kCalibratedColours;
    }
}

uint32_t LoadPixel(const unsigned char* p, uint32_t bytesPerPixel) {
    return bytesPerPixel == 2 ? LoadLittleEndian16(p) : LoadLittleEndian32(p);
}

// True when every pixel's alpha bits are all set: dropping the alpha mask
// then changes nothing a viewer shows.
bool AllOpaque(const unsigned char* image, const BitmapRowLayout& rows, uint32_t alpha) {
    for (uint64_t r = 0; r < rows.height; ++r) {
        const unsigned char* row = image + rows.offset + r * rows.stride;
        for (uint64_t x = 0; x < rows.width; ++x) {
            if ((LoadPixel(row + x * rows.bytesPerPixel, rows.bytesPerPixel) & alpha) != alpha) {
                return false;
            }
        }
    }
    return true;
}

// Colours placed as uncompressed pixels of that depth place them, so that
// the plain header needs no masks.
bool DefaultMasks(const BitmapMasks& masks, uint32_t bitsPerPixel) {
    if (bitsPerPixel == 16) {
        return masks.red == 0x7C00 && masks.green == 0x03E0 && masks.blue == 0x001F;
    }
    return masks.red == 0xFF0000 && masks.green == 0x00FF00 && masks.blue == 0x0000FF;
}

PlainBitmapResult Check(const CarrierInspection& inspection, const unsigned char* image) {
    if (inspection.kind != CarrierKind::kBitmap) return PlainBitmapResult::kNotABitmap;
    if (inspection.compressed) return PlainBitmapResult::kCompressed;
    if (inspection.palette) return PlainBitmapResult::kPalette;
    if (!inspection.rowsInFile) return PlainBitmapResult::kRowsOutsideFile;
    const PlainBitmapResult colours = CheckColourSpace(inspection.header);
    if (colours != PlainBitmapResult::kConverted) return colours;
    const uint32_t alpha = inspection.masks.alpha;
    if (alpha != 0 && !AllOpaque(image, inspection.rows, alpha)) {
        return PlainBitmapResult::kTransparency;
    }
    return PlainBitmapResult::kConverted;
}

}  // namespace

PlainBitmapResult CheckPlainBitmap(const unsigned char* image, size_t length) {
    return Check(InspectCarrier(image, length), image);
}

PlainBitmapResult MakePlainBitmap(const unsigned char* image, size_t length,
                                  std::vector<unsigned char>& plain) {
    plain.clear();
    const CarrierInspection inspection = InspectCarrier(image, length);
    const PlainBitmapResult checked = Check(inspection, image);
    if (checked != PlainBitmapResult::kConverted) return checked;

    const BitmapHeader& header = inspection.header;
    const BitmapRowLayout& rows = inspection.rows;
    const bool needsMasks = !DefaultMasks(inspection.masks, rows.bitsPerPixel);
    const uint64_t pixelOffset =
        kBitmapFileHeaderBytes + kBitmapInfoHeaderBytes + (needsMasks ? kMaskBytes : 0);
    // The rows lie within the file, so their size is below `length`.
    const uint64_t pixelBytes = rows.stride * rows.height;
    const uint64_t fileSize = pixelOffset + pixelBytes;
    if (fileSize > UINT32_MAX) return PlainBitmapResult::kTooLarge;

    try {
        plain.assign(static_cast<size_t>(fileSize), 0);
    } catch (const std::bad_alloc&) {
        return PlainBitmapResult::kTooLarge;
    }
    unsigned char* out = plain.data();
    out[0] = 'B';
    out[1] = 'M';
    StoreLittleEndian32(static_cast<uint32_t>(fileSize), out + 2);
    StoreLittleEndian32(static_cast<uint32_t>(pixelOffset), out + 10);

    unsigned char* info = out + kBitmapFileHeaderBytes;
    StoreLittleEndian32(kBitmapInfoHeaderBytes, info);
    StoreLittleEndian32(rows.width, info + 4);
    // The rows keep their order, so the height keeps its sign.
    const uint32_t height = rows.topDown ? 0u - rows.height : rows.height;
    StoreLittleEndian32(height, info + 8);
    StoreLittleEndian16(1, info + 12);  // planes
    StoreLittleEndian16(rows.bitsPerPixel, info + 14);
    StoreLittleEndian32(needsMasks ? kBitmapBitFields : kBitmapRgb, info + 16);
    StoreLittleEndian32(static_cast<uint32_t>(pixelBytes), info + 20);
    StoreLittleEndian32(static_cast<uint32_t>(header.xPixelsPerMetre), info + 24);
    StoreLittleEndian32(static_cast<uint32_t>(header.yPixelsPerMetre), info + 28);
    // Colours used and important (info + 32, + 36): 0, no colour table.
    if (needsMasks) {
        unsigned char* masks = info + kBitmapInfoHeaderBytes;
        StoreLittleEndian32(inspection.masks.red, masks);
        StoreLittleEndian32(inspection.masks.green, masks + 4);
        StoreLittleEndian32(inspection.masks.blue, masks + 8);
    }
    std::memcpy(out + pixelOffset, image + rows.offset, static_cast<size_t>(pixelBytes));
    return PlainBitmapResult::kConverted;
}

const char* PlainBitmapRefusalText(PlainBitmapResult result) {
    switch (result) {
        case PlainBitmapResult::kConverted:
            return "it was converted";
        case PlainBitmapResult::kNotABitmap:
            return "it is not a Windows bitmap whose headers make sense";
        case PlainBitmapResult::kCompressed:
            return "its pixels are compressed";
        case PlainBitmapResult::kPalette:
            return "its pixels are palette indices";
        case PlainBitmapResult::kRowsOutsideFile:
            return "its pixel rows run past the end of the file";
        case PlainBitmapResult::kColourProfile:
            return "it carries a colour profile, which a plain bitmap cannot keep";
        case PlainBitmapResult::kCalibratedColours:
            return "its colours are calibrated, which a plain bitmap cannot say";
        case PlainBitmapResult::kTransparency:
            return "it has transparent pixels, which a plain bitmap cannot keep";
        case PlainBitmapResult::kTooLarge:
            return "the plain copy would be too large";
    }
    return "it cannot be converted";
}
