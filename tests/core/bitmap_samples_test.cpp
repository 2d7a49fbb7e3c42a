// Which bitmaps can carry a sealed message, and which bytes are their samples.
#include "bitmap_samples.h"

#include <gtest/gtest.h>

#include <set>

#include "bitmap_file.h"

namespace {

SampleCarrier Inspect(const Bytes& file) {
    BitmapPixelLayout layout;
    return InspectBitmapCarrier(file.data(), file.size(), layout);
}

Bytes Bitmap(int32_t width, int32_t height, uint16_t bpp) {
    return BitmapFile(BitmapShape{width, height, bpp, 0});
}

TEST(BitmapSamples, SamplesAreTheColourBytesInFileOrder) {
    // 5 pixels of 24 bits: 15 bytes and one of padding per row; of 32 bits:
    // every fourth byte is alpha.
    for (const uint16_t bpp : {24, 32}) {
        Bytes file = Bitmap(5, -3, bpp);
        BitmapPixelLayout layout;
        ASSERT_EQ(InspectBitmapCarrier(file.data(), file.size(), layout), SampleCarrier::kCarrier);
        BitmapSamples samples(file.data(), layout);
        ASSERT_EQ(samples.Count(), 45u);
        std::set<size_t> offsets;
        for (uint32_t i = 0; i < samples.Count(); ++i) {
            samples.Set(i, 0xEE);
        }
        for (size_t i = 0; i < file.size(); ++i) {
            if (file[i] == 0xEE) {
                offsets.insert(i);
            }
        }
        ASSERT_EQ(offsets.size(), 45u);
        const size_t stride = bpp == 24 ? 16 : 20;
        for (const size_t offset : offsets) {
            const size_t inRow = (offset - kBitmapHeaderBytes) % stride;
            EXPECT_LT(inRow, 5u * (bpp / 8));
            if (bpp == 32) {
                EXPECT_NE(inRow % 4, 3u);
            }
        }
        EXPECT_EQ(*offsets.begin(), kBitmapHeaderBytes);
    }
}

TEST(BitmapSamples, OnlyUncompressedTrueColourBitmapsCarry) {
    EXPECT_EQ(Inspect(Bitmap(8, 8, 24)), SampleCarrier::kCarrier);
    EXPECT_EQ(Inspect(Bitmap(8, 8, 32)), SampleCarrier::kCarrier);
    for (const uint16_t bpp : {1, 4, 8, 16}) {
        EXPECT_EQ(Inspect(Bitmap(8, 8, bpp)), SampleCarrier::kPalette) << bpp;
    }
    Bytes compressed = Bitmap(8, 8, 8);
    PutLittleEndian(compressed, 30, 1, 4);  // BI_RLE8
    EXPECT_EQ(Inspect(compressed), SampleCarrier::kCompressed);
    for (const uint32_t compression : {3u, 4u, 5u}) {  // bit fields, JPEG, PNG
        Bytes file = Bitmap(8, 8, 32);
        PutLittleEndian(file, 30, compression, 4);
        EXPECT_EQ(Inspect(file), SampleCarrier::kCompressed) << compression;
    }

    // The OS/2 core header: 16-bit sizes.
    Bytes core = Bitmap(8, 8, 24);
    PutLittleEndian(core, 14, 12, 4);
    PutLittleEndian(core, 18, 8, 2);
    PutLittleEndian(core, 20, 8, 2);
    PutLittleEndian(core, 22, 1, 2);
    PutLittleEndian(core, 24, 24, 2);
    EXPECT_EQ(Inspect(core), SampleCarrier::kCarrier);
}

TEST(BitmapSamples, ImpossibleOrCutHeadersAreRefused) {
    EXPECT_EQ(Inspect(Bytes()), SampleCarrier::kNotABitmap);
    Bytes notBm = Bitmap(8, 8, 24);
    notBm[1] = 'X';
    EXPECT_EQ(Inspect(notBm), SampleCarrier::kNotABitmap);
    for (const uint32_t headerSize : {0u, 39u, 64u, 200u}) {
        Bytes file = Bitmap(8, 8, 24);
        PutLittleEndian(file, 14, headerSize, 4);
        EXPECT_EQ(Inspect(file), SampleCarrier::kNotABitmap) << headerSize;
    }
    struct Field {
        size_t at;
        uint32_t value;
        int width;
    };
    for (const Field field : {Field{18, 0, 4}, Field{18, 0x80000000u, 4}, Field{22, 0, 4},
                              Field{26, 2, 2}, Field{28, 48, 2}, Field{10, 20, 4}}) {
        Bytes file = Bitmap(8, 8, 24);
        PutLittleEndian(file, field.at, field.value, field.width);
        EXPECT_EQ(Inspect(file), SampleCarrier::kNotABitmap) << field.at;
    }
    // More samples than a count below 2^31 holds.
    Bytes huge = Bitmap(8, 8, 24);
    PutLittleEndian(huge, 18, 0x10000, 4);
    PutLittleEndian(huge, 22, 0x10000, 4);
    EXPECT_EQ(Inspect(huge), SampleCarrier::kNotABitmap);

    // Pixels promised beyond the end of the file, or an offset past it.
    Bytes file = Bitmap(8, 8, 24);
    file.pop_back();
    EXPECT_EQ(Inspect(file), SampleCarrier::kTruncated);
    Bytes offset = Bitmap(8, 8, 24);
    PutLittleEndian(offset, 10, 0xFFFFFFF0u, 4);
    EXPECT_EQ(Inspect(offset), SampleCarrier::kTruncated);
}

}  // namespace
