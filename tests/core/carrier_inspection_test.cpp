// What an image file is and what hiding would do to it: files of every kind
// built here byte by byte, the boundaries between the verdicts, and the
// row layout that the window and other formats rely on.
#include "carrier_inspection.h"

#include <gtest/gtest.h>

#include <string>

#include "bitmap_file.h"
#include "bitmap_header.h"
#include "test_support.h"

namespace {

// A message of 100 bytes: hidden bits in bytes 68 to 8 * 104 + 375.
constexpr uint64_t kMessage = 100;

CarrierInspection Inspect(const Bytes& file) { return InspectCarrier(file.data(), file.size()); }

CarrierVerdict Verdict(const Bytes& file, uint64_t message = kMessage) {
    return HidingVerdict(Inspect(file), message);
}

Bytes Patched(Bytes file, size_t at, uint32_t value, int width) {
    PutLittleEndian(file, at, value, width);
    return file;
}

// `prefix` followed by enough blanks to hold any message a test hides.
Bytes Starting(const std::string& prefix) {
    Bytes file(prefix.begin(), prefix.end());
    file.insert(file.end(), 4000, ' ');
    return file;
}

TEST(CarrierKind, OtherPictureFormatsAreKnownByTheirSignature) {
    const struct {
        std::string prefix;
        CarrierKind kind;
    } formats[] = {
        {"\x89PNG\r\n\x1a\n", CarrierKind::kPng},
        {"\xff\xd8\xff\xe0", CarrierKind::kJpeg},
        {"GIF87a", CarrierKind::kGif},
        {"GIF89a", CarrierKind::kGif},
        {std::string("II*\0", 4), CarrierKind::kTiff},
        {std::string("MM\0*", 4), CarrierKind::kTiff},
        {std::string("II+\0", 4), CarrierKind::kTiff},  // BigTIFF
        {std::string("RIFF\x10\x20\x30\0WEBPVP8 ", 16), CarrierKind::kWebp},
        {std::string("\0\0\1\0\1\0", 6), CarrierKind::kIcon},
        {std::string("\0\0\2\0\3\0", 6), CarrierKind::kIcon},  // a cursor
    };
    for (const auto& format : formats) {
        const Bytes file = Starting(format.prefix);
        SCOPED_TRACE(ToHex(Bytes(file.begin(), file.begin() + 8)));
        EXPECT_EQ(Inspect(file).kind, format.kind);
        EXPECT_STRNE(CarrierKindName(format.kind), CarrierKindName(CarrierKind::kUnknown));
        // Whatever the length: nothing of such a file is a plain colour sample.
        EXPECT_EQ(Verdict(file, 1), CarrierVerdict::kRuinsFile);
        EXPECT_EQ(Verdict(file, 400), CarrierVerdict::kRuinsFile);
        EXPECT_EQ(LongestSafeMessage(Inspect(file)), 0u);
    }
}

TEST(CarrierKind, FilesOfNoKnownFormatKeepTheClassicBehaviour) {
    for (const std::string& prefix :
         {std::string("Meet at the mill at eight."), std::string("RIFF\x10\x20\x30\0WAVEfmt ", 16),
          std::string("\0\0\1\0\0\0", 6) /* an icon directory without icons */, std::string("GIF8"),
          std::string("\xff\xd8", 2), std::string()}) {
        SCOPED_TRACE(prefix);
        EXPECT_EQ(Inspect(Starting(prefix)).kind, CarrierKind::kUnknown);
        EXPECT_EQ(Verdict(Starting(prefix)), CarrierVerdict::kUnknown);
    }
    EXPECT_EQ(InspectCarrier(nullptr, 0).kind, CarrierKind::kUnknown);
    const Bytes gif = {'G', 'I', 'F', '8', '9'};  // one byte short of the signature
    EXPECT_EQ(Inspect(gif).kind, CarrierKind::kUnknown);
}

TEST(CarrierKind, HeadersThatMakeNoSenseAreNoBitmap) {
    const Bytes good = BitmapFile(BitmapShapeOf(16, 16, 24));
    ASSERT_EQ(Inspect(good).kind, CarrierKind::kBitmap);
    const struct {
        Bytes file;
        const char* what;
    } cases[] = {
        {Starting("BMW, Audi and the rest of the list"), "a text that starts with BM"},
        {Patched(good, 14, 41, 4), "a 41-byte header"},
        {Patched(good, 14, 0xFFFFFFFFu, 4), "a 4 GB header"},
        {Patched(good, 26, 2, 2), "two planes"},
        {Patched(good, 28, 7, 2), "7 bits per pixel"},
        {Patched(good, 18, 0, 4), "no width"},
        {Patched(good, 18, 0xFFFFFFF0u, 4), "a negative width"},
        {Patched(good, 22, 0, 4), "no height"},
        {Patched(good, 10, 20, 4), "pixels that start inside the header"},
        {Patched(good, 10, 0, 4), "no pixel offset"},
        {Patched(good, 30, kBitmapBitFields, 4), "bit fields for 24 bits per pixel"},
        {Bytes(good.begin(), good.begin() + 14 + 39), "a header cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Inspect(c.file).kind, CarrierKind::kUnreadableBitmap);
        EXPECT_EQ(Verdict(c.file), CarrierVerdict::kUnknown);
    }
}

TEST(CarrierVerdict, PlainBitmapsOfTrueColourAreSafe) {
    BitmapShape palette24 = BitmapShapeOf(64, 64, 24);
    palette24.colours = 256;  // a colour table that 24-bit pixels do not use
    const BitmapShape safe[] = {
        BitmapShapeOf(64, 64, 24, 12),  // OS/2 1.x core header
        BitmapShapeOf(64, 64, 24),
        BitmapShapeOf(64, -64, 24),
        BitmapShapeOf(64, 64, 32),
        palette24,
        WithMasks(BitmapShapeOf(64, 64, 32, 40, kBitmapBitFields), 0xFF0000, 0xFF00, 0xFF),
        WithMasks(BitmapShapeOf(64, 64, 32, 40, kBitmapBitFields), 0xFF, 0xFF00, 0xFF0000),
        BitmapShapeOf(64, 64, 24, 52),  // its masks end at byte 65
    };
    for (const BitmapShape& shape : safe) {
        SCOPED_TRACE(std::to_string(shape.headerBytes) + "-byte header, " +
                     std::to_string(shape.bitsPerPixel) + " bits, " +
                     std::to_string(shape.colours) + " colours");
        const Bytes file = BitmapFile(shape);
        EXPECT_EQ(Inspect(file).kind, CarrierKind::kBitmap);
        EXPECT_EQ(Verdict(file, 1), CarrierVerdict::kSafe);
        EXPECT_EQ(Verdict(file, 1400), CarrierVerdict::kSafe);
        EXPECT_EQ(LongestSafeMessage(Inspect(file)), UINT64_MAX);
    }
}

TEST(CarrierVerdict, HeaderFieldsPastByte53WouldChange) {
    const BitmapShape changed[] = {
        BitmapShapeOf(64, 64, 24, 56),  // the alpha mask at bytes 66..69
        BitmapShapeOf(64, 64, 24, 64),  // OS/2 2.x
        BitmapShapeOf(64, 64, 24, 108),
        BitmapShapeOf(64, 64, 24, 124),
        WithMasks(BitmapShapeOf(64, 64, 32, 108, kBitmapBitFields), 0xFF0000, 0xFF00, 0xFF),
        // Four masks after a 40-byte header end at byte 69.
        WithMasks(BitmapShapeOf(64, 64, 32, 40, kBitmapAlphaBitFields), 0xFF0000, 0xFF00, 0xFF,
                  0xFF000000),
    };
    for (const BitmapShape& shape : changed) {
        SCOPED_TRACE(std::to_string(shape.headerBytes) + "-byte header");
        const Bytes file = BitmapFile(shape);
        EXPECT_EQ(Verdict(file, 1), CarrierVerdict::kHeaderWouldChange);
        EXPECT_EQ(Verdict(file, 1400), CarrierVerdict::kHeaderWouldChange);
        EXPECT_EQ(LongestSafeMessage(Inspect(file)), 0u);
    }
}

TEST(CarrierVerdict, PaletteIndicesAndColoursAboveTheLowestBitChangeVisibly) {
    const BitmapShape visible[] = {
        BitmapShapeOf(64, 64, 1),
        BitmapShapeOf(64, 64, 4),
        BitmapShapeOf(64, 64, 8),
        BitmapShapeOf(64, 64, 16),  // 5-5-5: bit 0 of the second byte is green's fourth bit
        WithMasks(BitmapShapeOf(64, 64, 16, 40, kBitmapBitFields), 0xF800, 0x07E0, 0x001F),
        WithMasks(BitmapShapeOf(64, 64, 32, 40, kBitmapBitFields), 0x3FF00000, 0xFFC00, 0x3FF),
        // Alpha counts too: a mask over bits 4..11 has its bit 8 inside.
        WithMasks(BitmapShapeOf(64, 64, 32, 108, kBitmapBitFields), 0xFF0000, 0xFF00, 0xFF,
                  0xFF000000 >> 20),
    };
    for (const BitmapShape& shape : visible) {
        SCOPED_TRACE(std::to_string(shape.bitsPerPixel) + " bits per pixel");
        EXPECT_EQ(Verdict(BitmapFile(shape), 1400), CarrierVerdict::kVisibleChange);
    }
}

TEST(CarrierVerdict, APaletteIsSafeWhileTheHiddenBitsEndBeforeThePixels) {
    // 8 bits per pixel: the colour table fills bytes 54..1077, and changing
    // the lowest bit of a table entry changes a colour by one step only.
    const Bytes file = BitmapFile(BitmapShapeOf(64, 64, 8));
    EXPECT_EQ(LongestSafeMessage(Inspect(file)), 80u);  // 8 * 80 + 375 = 1015
    EXPECT_EQ(Verdict(file, 80), CarrierVerdict::kSafe);
    EXPECT_EQ(Verdict(file, 81), CarrierVerdict::kVisibleChange);  // stored as 88: byte 1079
    // The same pixels behind a V5 header: the header changes first.
    const Bytes v5 = BitmapFile(BitmapShapeOf(64, 64, 8, 124));
    EXPECT_EQ(Verdict(v5, 8), CarrierVerdict::kHeaderWouldChange);
    EXPECT_EQ(Verdict(v5, 1400), CarrierVerdict::kVisibleChange);
}

TEST(CarrierVerdict, CompressedPixelsAreRuined) {
    const BitmapShape compressed[] = {
        BitmapShapeOf(64, 64, 8, 40, kBitmapRle8),
        BitmapShapeOf(64, 64, 4, 40, kBitmapRle4),
        BitmapShapeOf(64, 64, 0, 40, kBitmapJpeg),
        BitmapShapeOf(64, 64, 0, 124, kBitmapPng),
        BitmapShapeOf(64, 64, 24, 40, 9),  // a compression of no name
        // OS/2 2.x: 3 is Huffman 1D and 4 RLE24, not bit fields and JPEG.
        BitmapShapeOf(64, 64, 1, 64, 3),
        BitmapShapeOf(64, 64, 24, 64, 4),
    };
    for (const BitmapShape& shape : compressed) {
        SCOPED_TRACE(std::to_string(shape.headerBytes) + "-byte header, compression " +
                     std::to_string(shape.compression));
        const CarrierInspection inspection = Inspect(BitmapFile(shape));
        EXPECT_EQ(inspection.kind, CarrierKind::kBitmap);
        EXPECT_TRUE(inspection.compressed);
        EXPECT_FALSE(inspection.hasRows);
        EXPECT_EQ(HidingVerdict(inspection, 1), CarrierVerdict::kRuinsFile);
    }
}

TEST(CarrierVerdict, HiddenBitsReachByte8nPlus375) {
    EXPECT_EQ(HiddenBitsSpan(0).from, 68u);
    EXPECT_EQ(HiddenBitsSpan(0).to, 376u);  // the password record and a length field
    EXPECT_EQ(HiddenBitsSpan(1).to, 8u * 8 + 376);
    EXPECT_EQ(HiddenBitsSpan(8).to, 8u * 8 + 376);
    EXPECT_EQ(HiddenBitsSpan(9).to, 8u * 16 + 376);
}

TEST(CarrierRows, LayoutOfUncompressedRows) {
    const struct {
        BitmapShape shape;
        uint64_t offset, stride;
        uint32_t bytesPerPixel, colourSamples;
    } cases[] = {
        {BitmapShapeOf(5, 3, 24), 54, 16, 3, 0b111},
        {BitmapShapeOf(5, -3, 24, 124), 138, 16, 3, 0b111},
        {BitmapShapeOf(5, 3, 24, 12), 26, 16, 3, 0b111},
        {BitmapShapeOf(5, 3, 32), 54, 20, 4, 0b0111},  // the top byte is unused
        {WithMasks(BitmapShapeOf(5, 3, 32, 40, kBitmapBitFields), 0xFF00, 0xFF0000, 0xFF000000), 66,
         20, 4, 0b1110},
        {WithMasks(BitmapShapeOf(5, 3, 32, 124, kBitmapBitFields), 0xFF0000, 0xFF00, 0xFF,
                   0xFF000000),
         138, 20, 4, 0b0111},                     // alpha is no colour sample
        {BitmapShapeOf(5, 3, 16), 54, 12, 2, 0},  // no colour fills a whole byte
        {BitmapShapeOf(5, 3, 8), 54 + 1024, 8, 1, 0},
        {BitmapShapeOf(5, 3, 1), 54 + 8, 4, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.shape.headerBytes) + "-byte header, " +
                     std::to_string(c.shape.bitsPerPixel) + " bits per pixel");
        Bytes file = BitmapFile(c.shape);
        const CarrierInspection inspection = Inspect(file);
        ASSERT_TRUE(inspection.hasRows);
        const BitmapRowLayout& rows = inspection.rows;
        EXPECT_EQ(rows.offset, c.offset);
        EXPECT_EQ(rows.stride, c.stride);
        EXPECT_EQ(rows.width, 5u);
        EXPECT_EQ(rows.height, 3u);
        EXPECT_EQ(rows.topDown, c.shape.height < 0);
        EXPECT_EQ(rows.bitsPerPixel, c.shape.bitsPerPixel);
        EXPECT_EQ(rows.bytesPerPixel, c.bytesPerPixel);
        EXPECT_EQ(rows.colourSampleBytes, c.colourSamples);
        EXPECT_EQ(file.size(), rows.offset + 3 * rows.stride);
        EXPECT_TRUE(inspection.rowsInFile);
        file.pop_back();
        EXPECT_FALSE(Inspect(file).rowsInFile);
    }
}

TEST(CarrierRows, HugeSizesNeitherOverflowNorReadPastTheEnd) {
    Bytes file = BitmapFile(BitmapShapeOf(4, 4, 32));
    PutLittleEndian(file, 18, 0x7FFFFFFF, 4);  // width
    PutLittleEndian(file, 22, 0x80000000, 4);  // height -2^31: 2^31 rows from the top
    const CarrierInspection huge = Inspect(file);
    ASSERT_EQ(huge.kind, CarrierKind::kBitmap);
    EXPECT_EQ(huge.rows.height, 0x80000000u);
    EXPECT_TRUE(huge.rows.topDown);
    EXPECT_FALSE(huge.rowsInFile);
    PutLittleEndian(file, 10, 0xFFFFFFF0, 4);  // pixels far past the end
    EXPECT_FALSE(Inspect(file).rowsInFile);

    // Every prefix of a V5 bitmap, each in a buffer of exactly its size:
    // the sanitizers catch any read past it.
    const Bytes whole = BitmapFile(BitmapShapeOf(8, 8, 8, 124));
    for (size_t length = 0; length <= 14 + 124 + 1024 + 8; ++length) {
        const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        const CarrierInspection inspection = Inspect(prefix);
        EXPECT_EQ(inspection.kind, length < 14 + 124 ? (length < 2 ? CarrierKind::kUnknown
                                                                   : CarrierKind::kUnreadableBitmap)
                                                     : CarrierKind::kBitmap)
            << length;
    }
}

// The command line reads only a file's first bytes: from those and the
// file's length, the inspection is the one of the whole file.
TEST(CarrierRows, TheFirstBytesAndTheLengthGiveTheWholeInspection) {
    for (const BitmapShape& shape :
         {BitmapShapeOf(200, 100, 24), BitmapShapeOf(200, 100, 24, 124), BitmapShapeOf(200, 100, 8),
          WithMasks(BitmapShapeOf(200, 100, 32, 40, kBitmapBitFields), 0xFF00, 0xFF0000,
                    0xFF000000)}) {
        const Bytes file = BitmapFile(shape);
        const size_t held = 300;  // past every header, far before the end
        ASSERT_GT(file.size(), 10 * held);
        const CarrierInspection whole = Inspect(file);
        const CarrierInspection head = InspectCarrier(file.data(), held, file.size());
        SCOPED_TRACE(std::to_string(shape.headerBytes) + "-byte header, " +
                     std::to_string(shape.bitsPerPixel) + " bits per pixel");
        EXPECT_EQ(head.kind, whole.kind);
        EXPECT_EQ(head.rowsInFile, whole.rowsInFile);
        EXPECT_EQ(head.visiblePixels.to, whole.visiblePixels.to);
        EXPECT_EQ(head.headerFields.to, whole.headerFields.to);
        for (const uint64_t message : {uint64_t{8}, uint64_t{1000}, uint64_t{7000}}) {
            EXPECT_EQ(HidingVerdict(head, message), HidingVerdict(whole, message)) << message;
        }
        EXPECT_EQ(LongestSafeMessage(head), LongestSafeMessage(whole));
    }
}

}  // namespace
