#include "carrier_report.h"

namespace {

std::string Bits(uint32_t bitsPerPixel) { return std::to_string(bitsPerPixel) + "-bit"; }

std::string DescribeRows(const BitmapRowLayout& rows) {
    return "rows of " + std::to_string(rows.stride) + " bytes from byte " +
           std::to_string(rows.offset) + (rows.topDown ? ", top-down" : ", bottom-up");
}

bool Touches(const ByteSpan& span, uint64_t messageLength) {
    const ByteSpan hidden = HiddenBitsSpan(messageLength);
    return span.from < span.to && span.from < hidden.to && hidden.from < span.to;
}

// What a "header would change" verdict reaches: the header, or only the
// colour profile.
std::string HeaderChange(const CarrierInspection& inspection, uint64_t messageLength) {
    if (Touches(inspection.headerFields, messageLength)) {
        return "this bitmap's " + std::to_string(inspection.header.headerBytes) +
               "-byte header (the hidden bits start at byte 68)";
    }
    return "this bitmap's colour profile";
}

std::string VisibleChange(const CarrierInspection& inspection) {
    if (inspection.palette) {
        return "the pixels of this " + Bits(inspection.rows.bitsPerPixel) +
               " bitmap, which are palette indices";
    }
    return "the pixels of this " + Bits(inspection.rows.bitsPerPixel) +
           " bitmap, whose colours do not all start at the lowest bit of a byte";
}

std::string Ruins(const CarrierInspection& inspection) {
    if (inspection.kind == CarrierKind::kBitmap) {
        return std::string("this bitmap's pixels are compressed (") +
               BitmapCompressionName(inspection.header) + "): hiding would ruin the file";
    }
    return std::string("this is a ") + CarrierKindName(inspection.kind) +
           ", not a Windows bitmap: hiding would ruin the file";
}

// What --plain-header does for a bitmap whose header hiding would change.
std::string PlainCopy(PlainBitmapResult plainCopy, const char* option) {
    if (plainCopy == PlainBitmapResult::kConverted) {
        return std::string(option) + " hides into a copy with a plain 40-byte header";
    }
    return std::string("no plain copy can be made exactly (") + PlainBitmapRefusalText(plainCopy) +
           ")";
}

std::string SafeUpTo(const CarrierInspection& inspection) {
    const uint64_t longest = LongestSafeMessage(inspection);
    if (longest == 0 || longest == UINT64_MAX) return std::string();
    return "; a message of up to " + std::to_string(longest) + " bytes would be safe";
}

}  // namespace

std::string DescribeCarrier(const CarrierInspection& inspection) {
    switch (inspection.kind) {
        case CarrierKind::kUnknown:
            return "no picture format recognised (hiding works on its bytes all the same)";
        case CarrierKind::kUnreadableBitmap:
            return "starts like a Windows bitmap, but its headers make no sense";
        case CarrierKind::kBitmap:
            break;
        default:
            return CarrierKindName(inspection.kind);
    }
    const BitmapHeader& header = inspection.header;
    std::string text = "Windows bitmap, " + std::to_string(header.headerBytes) + "-byte header, " +
                       std::to_string(header.width) + " x " + std::to_string(header.height) +
                       " pixels, " + std::to_string(header.bitsPerPixel) + " bits per pixel, " +
                       BitmapCompressionName(header);
    if (inspection.hasRows) {
        text += ", " + DescribeRows(inspection.rows);
        if (!inspection.rowsInFile) text += " (cut short: the rows run past the end of the file)";
    }
    return text;
}

std::string DescribeVerdict(const CarrierInspection& inspection, uint64_t messageLength,
                            PlainBitmapResult plainCopy) {
    switch (HidingVerdict(inspection, messageLength)) {
        case CarrierVerdict::kSafe:
            return "safe: only the lowest bits of colour samples change";
        case CarrierVerdict::kHeaderWouldChange:
            return "would change " + HeaderChange(inspection, messageLength) + "; " +
                   PlainCopy(plainCopy, "hide --plain-header") + SafeUpTo(inspection);
        case CarrierVerdict::kVisibleChange:
            return "would visibly change " + VisibleChange(inspection) + SafeUpTo(inspection);
        case CarrierVerdict::kRuinsFile:
            return Ruins(inspection);
        case CarrierVerdict::kUnknown:
            break;
    }
    return "no warning: the format is not known, and hiding changes the lowest bit of bytes "
           "68 on";
}

std::string DamageText(const CarrierInspection& inspection, uint64_t messageLength) {
    switch (HidingVerdict(inspection, messageLength)) {
        case CarrierVerdict::kHeaderWouldChange:
            return "hiding would change " + HeaderChange(inspection, messageLength);
        case CarrierVerdict::kVisibleChange:
            return "hiding would visibly change " + VisibleChange(inspection);
        case CarrierVerdict::kRuinsFile:
            return Ruins(inspection);
        case CarrierVerdict::kSafe:
        case CarrierVerdict::kUnknown:
            break;
    }
    return "hiding changes nothing but the lowest bit of some bytes";
}

std::string WayOutText(const CarrierInspection& inspection, uint64_t messageLength,
                       PlainBitmapResult plainCopy) {
    const std::string force = "--force hides into the file as it is";
    switch (HidingVerdict(inspection, messageLength)) {
        case CarrierVerdict::kHeaderWouldChange:
            return PlainCopy(plainCopy, "--plain-header") + ", " + force + SafeUpTo(inspection);
        case CarrierVerdict::kVisibleChange:
            return "save it as a 24-bit bitmap first, or " + force + SafeUpTo(inspection);
        case CarrierVerdict::kRuinsFile:
            return "save it as a 24-bit Windows bitmap first, or " + force;
        case CarrierVerdict::kSafe:
        case CarrierVerdict::kUnknown:
            break;
    }
    return force;
}
