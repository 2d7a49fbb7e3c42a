#include "carrier_inspection.h"

#include <cstring>
#include <initializer_list>

#include "image_layout.h"

namespace {

// The hidden bits: the password record's length field starts at byte 68;
// where the message record ends, image_layout.h says.
constexpr uint64_t kHiddenBitsFrom = 68;
// The bytes past this one belong to a header only when it is longer than
// the 40-byte BITMAPINFOHEADER.
constexpr uint64_t kPlainHeadersEnd = kBitmapFileHeaderBytes + kBitmapInfoHeaderBytes;

constexpr uint32_t kProfileLinked = 0x4C494E4B;    // 'LINK'
constexpr uint32_t kProfileEmbedded = 0x4D424544;  // 'MBED'

bool StartsWith(const unsigned char* image, size_t length, const char* signature,
                size_t signatureLength) {
    return length >= signatureLength && std::memcmp(image, signature, signatureLength) == 0;
}

CarrierKind KindBySignature(const unsigned char* image, size_t length) {
    if (StartsWith(image, length, "\x89PNG\r\n\x1a\n", 8)) return CarrierKind::kPng;
    if (StartsWith(image, length, "\xff\xd8\xff", 3)) return CarrierKind::kJpeg;
    if (StartsWith(image, length, "GIF87a", 6) || StartsWith(image, length, "GIF89a", 6))
        return CarrierKind::kGif;
    // Classic TIFF (42) and BigTIFF (43), in either byte order.
    if (StartsWith(image, length, "II*\0", 4) || StartsWith(image, length, "MM\0*", 4) ||
        StartsWith(image, length, "II+\0", 4) || StartsWith(image, length, "MM\0+", 4))
        return CarrierKind::kTiff;
    if (length >= 12 && std::memcmp(image, "RIFF", 4) == 0 &&
        std::memcmp(image + 8, "WEBP", 4) == 0)
        return CarrierKind::kWebp;
    // An icon (type 1) or cursor (type 2) directory of at least one image:
    // four bytes alone would match too many other files.
    if (length >= 6 && image[0] == 0 && image[1] == 0 && (image[2] == 1 || image[2] == 2) &&
        image[3] == 0 && (image[4] != 0 || image[5] != 0))
        return CarrierKind::kIcon;
    return CarrierKind::kUnknown;
}

bool KnownHeaderSize(uint32_t bytes) {
    switch (bytes) {
        case kBitmapCoreHeaderBytes:
        case kBitmapInfoHeaderBytes:
        case 52:  // BITMAPV2INFOHEADER
        case 56:  // BITMAPV3INFOHEADER
        case kBitmapOs2HeaderBytes:
        case kBitmapV4HeaderBytes:
        case kBitmapV5HeaderBytes:
            return true;
        default:
            return false;
    }
}

bool IsOs2Header(const BitmapHeader& header) { return header.headerBytes == kBitmapOs2HeaderBytes; }

bool UsesMasks(const BitmapHeader& header) {
    return !IsOs2Header(header) &&
           (header.compression == kBitmapBitFields || header.compression == kBitmapAlphaBitFields);
}

// The masks that follow a 40-byte header asking for bit fields.
uint64_t TrailingMaskBytes(const BitmapHeader& header) {
    if (header.headerBytes != kBitmapInfoHeaderBytes || !UsesMasks(header)) return 0;
    return header.compression == kBitmapAlphaBitFields ? 16 : 12;
}

// Uncompressed pixels stored as rows; false for every form of compression.
bool StoredAsRows(const BitmapHeader& header) {
    return header.compression == kBitmapRgb || UsesMasks(header);
}

// Whether the header's pixel description makes sense for rows.
bool RowsMakeSense(const BitmapHeader& header) {
    switch (header.bitsPerPixel) {
        case 1:
        case 4:
        case 8:
        case 24:
            return header.compression == kBitmapRgb;
        case 16:
        case 32:
            return header.compression == kBitmapRgb || header.hasMasks;
        default:
            return false;
    }
}

BitmapMasks EffectiveMasks(const BitmapHeader& header) {
    BitmapMasks masks;
    if (UsesMasks(header)) return header.masks;
    if (header.bitsPerPixel == 16) {
        masks.red = 0x7C00;  // 5 bits each, the top bit unused
        masks.green = 0x03E0;
        masks.blue = 0x001F;
    } else if (header.bitsPerPixel == 24 || header.bitsPerPixel == 32) {
        masks.red = 0xFF0000;
        masks.green = 0x00FF00;
        masks.blue = 0x0000FF;
        // A 32-bit pixel's top byte is unused, unless a header with masks
        // says it holds alpha.
        if (header.bitsPerPixel == 32 && header.hasMasks) masks.alpha = header.masks.alpha;
    }
    return masks;
}

uint32_t LowestBit(uint32_t mask) {
    uint32_t bit = 0;
    while (bit < 32 && (mask >> bit & 1) == 0) ++bit;
    return bit;
}

// True when changing bit 0 of any byte of a pixel changes no colour, alpha
// included, by more than its lowest step: each byte's bit 0 is unused or
// the lowest bit of the mask that holds it.
bool LowBitsInvisible(const BitmapMasks& masks, uint32_t bytesPerPixel) {
    const uint32_t all[] = {masks.red, masks.green, masks.blue, masks.alpha};
    for (uint32_t byte = 0; byte < bytesPerPixel; ++byte) {
        const uint32_t bit = 8 * byte;
        for (uint32_t mask : all) {
            if ((mask >> bit & 1) != 0 && LowestBit(mask) != bit) return false;
        }
    }
    return true;
}

uint32_t ColourSampleBytes(const BitmapMasks& masks, uint32_t bytesPerPixel) {
    uint32_t samples = 0;
    for (uint32_t byte = 0; byte < bytesPerPixel && byte < 4; ++byte) {
        const uint32_t whole = uint32_t{0xFF} << (8 * byte);
        if (masks.red == whole || masks.green == whole || masks.blue == whole) {
            samples |= 1u << byte;
        }
    }
    return samples;
}

// Headers, masks and a pixel offset that a bitmap reader can make sense of.
bool HeadersMakeSense(const BitmapHeader& header) {
    if (!KnownHeaderSize(header.headerBytes) || !header.headerComplete || header.planes != 1 ||
        header.width <= 0 || header.height <= 0) {
        return false;
    }
    if (StoredAsRows(header) && !RowsMakeSense(header)) return false;
    // Pixels that start inside the headers cannot be right.
    const uint64_t headersEnd =
        kBitmapFileHeaderBytes + uint64_t{header.headerBytes} + TrailingMaskBytes(header);
    return header.pixelOffset >= headersEnd;
}

ByteSpan Clip(uint64_t from, uint64_t to, uint64_t length) {
    ByteSpan span;
    span.from = from < length ? from : length;
    span.to = to < length ? to : length;
    if (span.to < span.from) span.to = span.from;
    return span;
}

void DescribeRows(CarrierInspection& inspection, size_t length) {
    const BitmapHeader& header = inspection.header;
    BitmapRowLayout& rows = inspection.rows;
    inspection.hasRows = true;
    rows.offset = header.pixelOffset;
    rows.width = static_cast<uint32_t>(header.width);
    rows.height = static_cast<uint32_t>(header.height);
    rows.topDown = header.topDown;
    rows.bitsPerPixel = header.bitsPerPixel;
    rows.bytesPerPixel = header.bitsPerPixel >= 8 ? header.bitsPerPixel / 8 : 0;
    rows.stride = BitmapRowBytes(rows.width, rows.bitsPerPixel);
    inspection.rowsInFile = BitmapSpanFits(rows.offset, rows.stride, rows.height, length);
    inspection.masks = EffectiveMasks(header);
    rows.colourSampleBytes = ColourSampleBytes(inspection.masks, rows.bytesPerPixel);

    const bool visible =
        inspection.palette || !LowBitsInvisible(inspection.masks, rows.bytesPerPixel);
    if (visible) {
        // Rows past the end of the file are not there to change.
        const uint64_t end = inspection.rowsInFile ? rows.offset + rows.stride * rows.height
                                                   : static_cast<uint64_t>(length);
        inspection.visiblePixels = Clip(rows.offset, end, length);
    }
}

void DescribeBitmap(CarrierInspection& inspection, size_t length) {
    const BitmapHeader& header = inspection.header;
    const uint64_t fieldsEnd =
        kBitmapFileHeaderBytes + uint64_t{header.headerBytes} + TrailingMaskBytes(header);
    if (fieldsEnd > kPlainHeadersEnd) {
        inspection.headerFields = Clip(kPlainHeadersEnd, fieldsEnd, length);
    }
    if (header.profileBytes != 0 &&
        (header.colourSpaceType == kProfileEmbedded || header.colourSpaceType == kProfileLinked)) {
        const uint64_t from = kBitmapFileHeaderBytes + uint64_t{header.profileOffset};
        inspection.profile = Clip(from, from + header.profileBytes, length);
    }
    inspection.palette = header.bitsPerPixel <= 8;
    inspection.compressed = !StoredAsRows(header);
    if (!inspection.compressed) {
        DescribeRows(inspection, length);
    }
}

bool Overlaps(const ByteSpan& a, const ByteSpan& b) {
    return a.from < a.to && b.from < b.to && a.from < b.to && b.from < a.to;
}

}  // namespace

CarrierInspection InspectCarrier(const unsigned char* image, size_t length) {
    return InspectCarrier(image, length, length);
}

CarrierInspection InspectCarrier(const unsigned char* head, size_t held, size_t length) {
    CarrierInspection inspection;
    if (head == nullptr) return inspection;
    if (held > length) held = length;
    if (ReadBitmapHeader(head, held, inspection.header)) {
        if (!HeadersMakeSense(inspection.header)) {
            inspection.kind = CarrierKind::kUnreadableBitmap;
            return inspection;
        }
        inspection.kind = CarrierKind::kBitmap;
        DescribeBitmap(inspection, length);
        return inspection;
    }
    if (StartsWith(head, held, "BM", 2)) {
        inspection.kind = CarrierKind::kUnreadableBitmap;
        return inspection;
    }
    inspection.kind = KindBySignature(head, held);
    return inspection;
}

ByteSpan HiddenBitsSpan(uint64_t messageLength) {
    ByteSpan span;
    span.from = kHiddenBitsFrom;
    span.to = static_cast<uint64_t>(HiddenRecordsEnd(messageLength));
    return span;
}

bool VerdictByKind(CarrierKind kind, CarrierVerdict& verdict) {
    switch (kind) {
        case CarrierKind::kUnknown:
        case CarrierKind::kUnreadableBitmap:
            verdict = CarrierVerdict::kUnknown;
            return true;
        case CarrierKind::kBitmap:
            return false;
        default:
            verdict = CarrierVerdict::kRuinsFile;
            return true;
    }
}

CarrierVerdict HidingVerdict(const CarrierInspection& inspection, uint64_t messageLength) {
    CarrierVerdict byKind = CarrierVerdict::kUnknown;
    if (VerdictByKind(inspection.kind, byKind)) {
        return byKind;
    }
    if (inspection.compressed) return CarrierVerdict::kRuinsFile;
    const ByteSpan hidden = HiddenBitsSpan(messageLength);
    if (Overlaps(hidden, inspection.visiblePixels)) return CarrierVerdict::kVisibleChange;
    if (Overlaps(hidden, inspection.headerFields) || Overlaps(hidden, inspection.profile)) {
        return CarrierVerdict::kHeaderWouldChange;
    }
    return CarrierVerdict::kSafe;
}

uint64_t LongestSafeMessage(const CarrierInspection& inspection) {
    if (inspection.kind != CarrierKind::kBitmap || inspection.compressed) return 0;
    // The first byte from 68 on that the hidden bits must not reach.
    uint64_t limit = UINT64_MAX;
    for (const ByteSpan& span :
         {inspection.headerFields, inspection.profile, inspection.visiblePixels}) {
        if (span.from < span.to && span.to > kHiddenBitsFrom) {
            const uint64_t from = span.from > kHiddenBitsFrom ? span.from : kHiddenBitsFrom;
            if (from < limit) limit = from;
        }
    }
    if (limit == UINT64_MAX) return UINT64_MAX;
    // Safe while the records end (8n + 376) at or before limit, n a
    // multiple of 8.
    const uint64_t recordsEndOfNothing = static_cast<uint64_t>(HiddenRecordsEnd(0));
    if (limit < recordsEndOfNothing) return 0;
    return (limit - recordsEndOfNothing) / 8 / 8 * 8;
}

const char* CarrierKindName(CarrierKind kind) {
    switch (kind) {
        case CarrierKind::kUnknown:
            return "unknown format";
        case CarrierKind::kUnreadableBitmap:
            return "Windows bitmap with headers that make no sense";
        case CarrierKind::kBitmap:
            return "Windows bitmap";
        case CarrierKind::kPng:
            return "PNG picture";
        case CarrierKind::kJpeg:
            return "JPEG picture";
        case CarrierKind::kGif:
            return "GIF picture";
        case CarrierKind::kTiff:
            return "TIFF picture";
        case CarrierKind::kWebp:
            return "WebP picture";
        case CarrierKind::kIcon:
            return "Windows icon or cursor";
    }
    return "unknown format";
}

const char* BitmapCompressionName(const BitmapHeader& header) {
    if (header.coreHeader) return "uncompressed";
    if (IsOs2Header(header)) {
        switch (header.compression) {
            case kBitmapRgb:
                return "uncompressed";
            case kBitmapRle8:
                return "RLE8";
            case kBitmapRle4:
                return "RLE4";
            case 3:
                return "Huffman 1D";
            case 4:
                return "RLE24";
            default:
                return "an unknown compression";
        }
    }
    switch (header.compression) {
        case kBitmapRgb:
            return "uncompressed";
        case kBitmapRle8:
            return "RLE8";
        case kBitmapRle4:
            return "RLE4";
        case kBitmapBitFields:
            return "uncompressed, bit fields";
        case kBitmapJpeg:
            return "embedded JPEG";
        case kBitmapPng:
            return "embedded PNG";
        case kBitmapAlphaBitFields:
            return "uncompressed, alpha bit fields";
        default:
            return "an unknown compression";
    }
}
