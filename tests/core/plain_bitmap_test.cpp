// The plain copy of a bitmap with a long header: the same pixel rows byte
// for byte behind a 40-byte header, and a refusal for everything that such
// a file cannot say exactly.
#include "plain_bitmap.h"

#include <gtest/gtest.h>

#include <string>

#include "bitmap_file.h"
#include "bitmap_header.h"
#include "byte_order.h"
#include "carrier_inspection.h"
#include "test_support.h"

namespace {

uint32_t Field32(const Bytes& file, size_t at) { return LoadLittleEndian32(&file.at(at)); }
uint32_t Field16(const Bytes& file, size_t at) { return LoadLittleEndian16(&file.at(at)); }

Bytes Tail(const Bytes& file, size_t from) {
    return Bytes(file.begin() + static_cast<std::ptrdiff_t>(from), file.end());
}

PlainBitmapResult Convert(const Bytes& file, Bytes& plain) {
    const PlainBitmapResult checked = CheckPlainBitmap(file.data(), file.size());
    const PlainBitmapResult result = MakePlainBitmap(file.data(), file.size(), plain);
    EXPECT_EQ(checked, result) << "CheckPlainBitmap and MakePlainBitmap disagree";
    return result;
}

// Sets every pixel's top byte (32 bits per pixel) to `alpha`.
void SetAlpha(Bytes& file, const BitmapShape& shape, unsigned char alpha) {
    const size_t offset = BitmapPixelOffset(shape);
    for (size_t at = offset + 3; at < file.size(); at += 4) file[at] = alpha;
}

TEST(PlainBitmap, KeepsEveryPixelRowOfLongHeaderBitmaps) {
    uint32_t seed = 1;
    for (uint32_t headerBytes : {52u, 56u, 64u, 108u, 124u}) {
        for (uint16_t bits : {16, 24, 32}) {
            for (int32_t height : {5, -5}) {
                SCOPED_TRACE(std::to_string(headerBytes) + "-byte header, " + std::to_string(bits) +
                             " bits, height " + std::to_string(height));
                // Width 7: rows with padding at every depth but 32 bits.
                const BitmapShape shape = BitmapShapeOf(7, height, bits, headerBytes);
                const Bytes file = BitmapFileWithPixels(shape, seed++);
                Bytes plain;
                ASSERT_EQ(Convert(file, plain), PlainBitmapResult::kConverted);

                const Bytes rows = Tail(file, BitmapPixelOffset(shape));
                ASSERT_EQ(plain.size(), 54 + rows.size());
                EXPECT_EQ(Tail(plain, 54), rows) << "the pixel rows, byte for byte";
                EXPECT_EQ(plain[0], 'B');
                EXPECT_EQ(plain[1], 'M');
                EXPECT_EQ(Field32(plain, 2), plain.size());
                EXPECT_EQ(Field32(plain, 10), 54u);
                EXPECT_EQ(Field32(plain, 14), 40u);
                EXPECT_EQ(Field32(plain, 18), 7u);
                EXPECT_EQ(static_cast<int32_t>(Field32(plain, 22)), height);
                EXPECT_EQ(Field16(plain, 26), 1u);
                EXPECT_EQ(Field16(plain, 28), bits);
                EXPECT_EQ(Field32(plain, 30), 0u);
                EXPECT_EQ(Field32(plain, 34), rows.size());
                EXPECT_EQ(Field32(plain, 38), 2835u);  // the resolution comes along
                EXPECT_EQ(Field32(plain, 42), 2835u);
                EXPECT_EQ(Field32(plain, 46), 0u);

                const CarrierInspection after = InspectCarrier(plain.data(), plain.size());
                EXPECT_EQ(after.header.headerBytes, 40u);
                // 16-bit pixels stay what they are: their hiding shows.
                EXPECT_EQ(HidingVerdict(after, 1),
                          bits == 16 ? CarrierVerdict::kVisibleChange : CarrierVerdict::kSafe);
            }
        }
    }
}

TEST(PlainBitmap, ColourMasksComeAlongWhenPlainPixelsCannotSayThem) {
    // Standard masks with an alpha channel that is opaque everywhere: plain
    // 32-bit pixels say the same.
    BitmapShape shape = WithMasks(BitmapShapeOf(6, 4, 32, 124, kBitmapBitFields), 0xFF0000, 0xFF00,
                                  0xFF, 0xFF000000);
    Bytes file = BitmapFileWithPixels(shape, 1);
    SetAlpha(file, shape, 0xFF);
    Bytes plain;
    ASSERT_EQ(Convert(file, plain), PlainBitmapResult::kConverted);
    EXPECT_EQ(Field32(plain, 30), 0u);
    EXPECT_EQ(Field32(plain, 10), 54u);
    EXPECT_EQ(Tail(plain, 54), Tail(file, BitmapPixelOffset(shape)));

    // Red and blue swapped, and 5-6-5: three masks after the 40-byte header.
    const struct {
        BitmapShape shape;
        uint32_t masks[3];
    } masked[] = {
        {WithMasks(BitmapShapeOf(6, 4, 32, 108, kBitmapBitFields), 0xFF, 0xFF00, 0xFF0000),
         {0xFF, 0xFF00, 0xFF0000}},
        {WithMasks(BitmapShapeOf(6, 4, 16, 124, kBitmapBitFields), 0xF800, 0x07E0, 0x001F),
         {0xF800, 0x07E0, 0x001F}},
    };
    for (const auto& c : masked) {
        SCOPED_TRACE(std::to_string(c.shape.bitsPerPixel) + " bits per pixel");
        file = BitmapFileWithPixels(c.shape, 2);
        ASSERT_EQ(Convert(file, plain), PlainBitmapResult::kConverted);
        EXPECT_EQ(Field32(plain, 30), kBitmapBitFields);
        EXPECT_EQ(Field32(plain, 10), 66u);
        EXPECT_EQ(Field32(plain, 54), c.masks[0]);
        EXPECT_EQ(Field32(plain, 58), c.masks[1]);
        EXPECT_EQ(Field32(plain, 62), c.masks[2]);
        EXPECT_EQ(Tail(plain, 66), Tail(file, BitmapPixelOffset(c.shape)));
    }
}

TEST(PlainBitmap, RefusesWhatAPlainBitmapCannotSayExactly) {
    const BitmapShape v5 = BitmapShapeOf(6, 4, 24, 124);
    auto v5With = [&](size_t at, uint32_t value) {
        Bytes file = BitmapFile(v5);
        PutLittleEndian(file, at, value, 4);
        return file;
    };
    BitmapShape alphaShape = WithMasks(BitmapShapeOf(6, 4, 32, 124, kBitmapBitFields), 0xFF0000,
                                       0xFF00, 0xFF, 0xFF000000);
    Bytes translucent = BitmapFile(alphaShape);
    SetAlpha(translucent, alphaShape, 0xFF);
    translucent[BitmapPixelOffset(alphaShape) + 4 * 5 + 3] = 0xFE;  // one pixel, one step

    Bytes cut = BitmapFile(v5);
    cut.pop_back();
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.resize(2000, 0);

    const struct {
        Bytes file;
        PlainBitmapResult result;
        const char* what;
    } cases[] = {
        {BitmapFile(BitmapShapeOf(6, 4, 8, 124)), PlainBitmapResult::kPalette, "palette"},
        {BitmapFile(BitmapShapeOf(6, 4, 8, 124, 1)), PlainBitmapResult::kCompressed, "RLE8"},
        {png, PlainBitmapResult::kNotABitmap, "PNG"},
        {Bytes(3000, 'x'), PlainBitmapResult::kNotABitmap, "text"},
        {cut, PlainBitmapResult::kRowsOutsideFile, "one byte short"},
        // An embedded profile ('MBED'), 16 bytes from the pixels' end on.
        {[&] {
             Bytes file = v5With(14 + 56, 0x4D424544);
             PutLittleEndian(file, 14 + 112, 124, 4);
             PutLittleEndian(file, 14 + 116, 16, 4);
             return file;
         }(),
         PlainBitmapResult::kColourProfile, "colour profile"},
        {[&] {
             Bytes file = v5With(14 + 56, 0);                // calibrated RGB...
             PutLittleEndian(file, 14 + 96, 0x00023333, 4);  // ...with a red gamma of 2.2
             return file;
         }(),
         PlainBitmapResult::kCalibratedColours, "calibrated colours"},
        {v5With(14 + 56, 0x58595A21), PlainBitmapResult::kCalibratedColours, "unknown space"},
        {translucent, PlainBitmapResult::kTransparency, "one translucent pixel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes plain(5, 1);
        EXPECT_EQ(Convert(c.file, plain), c.result);
        EXPECT_TRUE(plain.empty());
        EXPECT_STRNE(PlainBitmapRefusalText(c.result), "");
    }

    // Calibrated RGB with the whole calibration left zero says nothing more
    // than sRGB, as many writers leave it.
    Bytes plain;
    EXPECT_EQ(Convert(v5With(14 + 56, 0), plain), PlainBitmapResult::kConverted);
}

}  // namespace
