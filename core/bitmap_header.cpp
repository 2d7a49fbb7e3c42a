#include "bitmap_header.h"

#include "byte_order.h"

namespace {

// Offsets of the fields within the information header.
constexpr size_t kWidthAt = 4;
constexpr size_t kHeightAt = 8;
constexpr size_t kPlanesAt = 12;
constexpr size_t kBitsPerPixelAt = 14;
constexpr size_t kCompressionAt = 16;
constexpr size_t kImageBytesAt = 20;
constexpr size_t kXResolutionAt = 24;
constexpr size_t kYResolutionAt = 28;
constexpr size_t kColoursUsedAt = 32;
constexpr size_t kColoursImportantAt = 36;
constexpr size_t kMasksAt = 40;  // red, green, blue, then alpha
constexpr size_t kColourSpaceTypeAt = 56;
constexpr size_t kCalibrationAt = 60;  // three colour endpoints, then three gammas
constexpr size_t kCalibrationBytes = 48;
constexpr size_t kProfileOffsetAt = 112;
constexpr size_t kProfileBytesAt = 116;

constexpr uint32_t kThreeMasksHeaderBytes = 52;  // BITMAPV2INFOHEADER
constexpr uint32_t kFourMasksHeaderBytes = 56;   // BITMAPV3INFOHEADER

// The bytes of the masks that follow a 40-byte header, by compression.
uint32_t MasksAfterInfoHeader(const BitmapHeader& header) {
    if (header.headerBytes != kBitmapInfoHeaderBytes) {
        return 0;
    }
    switch (header.compression) {
        case kBitmapBitFields:
            return 12;
        case kBitmapAlphaBitFields:
            return 16;
        default:
            return 0;
    }
}

void ReadMasks(const unsigned char* at, uint32_t count, BitmapMasks& masks) {
    masks.red = LoadLittleEndian32(at);
    masks.green = LoadLittleEndian32(at + 4);
    masks.blue = LoadLittleEndian32(at + 8);
    masks.alpha = count > 3 ? LoadLittleEndian32(at + 12) : 0;
}

void ReadCoreHeader(const unsigned char* info, BitmapHeader& header) {
    header.coreHeader = true;
    header.width = LoadLittleEndian16(info + kWidthAt);
    header.height = LoadLittleEndian16(info + 6);
    header.planes = LoadLittleEndian16(info + 8);
    header.bitsPerPixel = LoadLittleEndian16(info + 10);
}

void ReadInfoHeader(const unsigned char* info, size_t available, BitmapHeader& header) {
    header.width = static_cast<int32_t>(LoadLittleEndian32(info + kWidthAt));
    const int64_t height = static_cast<int32_t>(LoadLittleEndian32(info + kHeightAt));
    header.topDown = height < 0;
    header.height = height < 0 ? -height : height;  // 64 bits: -(-2^31) fits
    header.planes = LoadLittleEndian16(info + kPlanesAt);
    header.bitsPerPixel = LoadLittleEndian16(info + kBitsPerPixelAt);
    header.compression = LoadLittleEndian32(info + kCompressionAt);
    header.imageBytes = LoadLittleEndian32(info + kImageBytesAt);
    header.xPixelsPerMetre = static_cast<int32_t>(LoadLittleEndian32(info + kXResolutionAt));
    header.yPixelsPerMetre = static_cast<int32_t>(LoadLittleEndian32(info + kYResolutionAt));
    header.coloursUsed = LoadLittleEndian32(info + kColoursUsedAt);
    header.coloursImportant = LoadLittleEndian32(info + kColoursImportantAt);

    // The fields past the first 40 bytes only when the whole header is here.
    if (!header.headerComplete) {
        return;
    }
    if (header.headerBytes >= kThreeMasksHeaderBytes &&
        header.headerBytes != kBitmapOs2HeaderBytes) {
        header.hasMasks = true;
        ReadMasks(info + kMasksAt, header.headerBytes >= kFourMasksHeaderBytes ? 4 : 3,
                  header.masks);
    }
    const uint32_t trailingMasks = MasksAfterInfoHeader(header);
    if (trailingMasks != 0 && available - header.headerBytes >= trailingMasks) {
        header.hasMasks = true;
        ReadMasks(info + header.headerBytes, trailingMasks / 4, header.masks);
    }
    if (header.headerBytes >= kBitmapV4HeaderBytes) {
        header.colourSpaceType = LoadLittleEndian32(info + kColourSpaceTypeAt);
        for (size_t i = 0; i < kCalibrationBytes; ++i) {
            header.calibrated = header.calibrated || info[kCalibrationAt + i] != 0;
        }
    }
    if (header.headerBytes >= kBitmapV5HeaderBytes) {
        header.profileOffset = LoadLittleEndian32(info + kProfileOffsetAt);
        header.profileBytes = LoadLittleEndian32(info + kProfileBytesAt);
    }
}

}  // namespace

bool ReadBitmapHeader(const unsigned char* bytes, size_t size, BitmapHeader& header) {
    header = BitmapHeader();
    if (bytes == nullptr || size < kBitmapFileHeaderBytes + 4 || bytes[0] != 'B' ||
        bytes[1] != 'M') {
        return false;
    }
    header.fileSize = LoadLittleEndian32(bytes + 2);
    header.pixelOffset = LoadLittleEndian32(bytes + 10);
    header.headerBytes = LoadLittleEndian32(bytes + kBitmapFileHeaderBytes);

    const unsigned char* info = bytes + kBitmapFileHeaderBytes;
    const size_t available = size - kBitmapFileHeaderBytes;
    // Compared this way round, a header size near 2^32 cannot wrap.
    header.headerComplete = header.headerBytes <= available;
    if (header.headerBytes == kBitmapCoreHeaderBytes && header.headerComplete) {
        ReadCoreHeader(info, header);
        return true;
    }
    if (header.headerBytes >= kBitmapInfoHeaderBytes && available >= kBitmapInfoHeaderBytes) {
        ReadInfoHeader(info, available, header);
        return true;
    }
    return false;
}

uint64_t BitmapRowBytes(uint64_t width, uint32_t bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

uint64_t BitmapPaletteEntries(const BitmapHeader& header) {
    if (header.coloursUsed != 0) {
        return header.coloursUsed;
    }
    return header.bitsPerPixel <= 8 ? uint64_t{1} << header.bitsPerPixel : 0;
}

uint64_t BitmapColourTableEnd(const BitmapHeader& header) {
    const uint64_t entryBytes = header.coreHeader ? 3 : 4;
    return kBitmapFileHeaderBytes + uint64_t{header.headerBytes} + MasksAfterInfoHeader(header) +
           BitmapPaletteEntries(header) * entryBytes;
}

bool BitmapSpanFits(uint64_t offset, uint64_t itemBytes, uint64_t count, uint64_t fileSize) {
    if (offset > fileSize) {
        return false;
    }
    const uint64_t room = fileSize - offset;
    // itemBytes * count <= room, without forming the product.
    return itemBytes == 0 || count <= room / itemBytes;
}
