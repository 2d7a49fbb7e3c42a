// Which bitmaps can carry a sealed message, and which bytes are their samples.
#include "bitmap_samples.h"

#include <gtest/gtest.h>

#include <set>

#include "bitmap_file.h"
#include "bitmap_header.h"

namespace {

CarrierVerdict Verdict(const Bytes& file) {
    return SealingVerdict(InspectCarrier(file.data(), file.size()));
}

// The file offsets a BitmapSamples view writes, in sample order.
std::vector<size_t> SampleOffsets(const BitmapShape& shape) {
    Bytes file = BitmapFile(shape);
    const CarrierInspection inspection = InspectCarrier(file.data(), file.size());
    EXPECT_EQ(SealingVerdict(inspection), CarrierVerdict::kSafe);
    BitmapSamples samples(file.data(), inspection.rows);
    std::vector<size_t> offsets;
    for (uint32_t i = 0; i < samples.Count(); ++i) {
        samples.Set(i, 0xEE);
        for (size_t at = 0; at < file.size(); ++at) {
            if (file[at] == 0xEE) {
                offsets.push_back(at);
                file[at] = 0;
            }
        }
    }
    return offsets;
}

TEST(BitmapSamples, SamplesAreTheColourBytesInStorageOrder) {
    // 5 pixels of 24 bits: 15 bytes and one of padding per row.
    const BitmapShape plain = BitmapShapeOf(5, -3, 24);
    const std::vector<size_t> offsets = SampleOffsets(plain);
    ASSERT_EQ(offsets.size(), 45u);
    const size_t start = BitmapPixelOffset(plain);
    for (size_t i = 0; i < offsets.size(); ++i) {
        EXPECT_EQ(offsets[i], start + (i / 15) * 16 + i % 15) << i;
    }
    // 32 bits: the alpha or unused byte is never a sample, wherever the
    // masks put it; a V5 header changes only where the rows start.
    for (const BitmapShape shape : {BitmapShapeOf(4, 2, 32),
                                    WithMasks(BitmapShapeOf(4, 2, 32, 124, kBitmapBitFields),
                                              0xFF000000, 0xFF0000, 0xFF00, 0xFF),
                                    WithMasks(BitmapShapeOf(4, 2, 32, 124, kBitmapAlphaBitFields),
                                              0xFF0000, 0xFF00, 0xFF, 0xFF000000)}) {
        const std::vector<size_t> got = SampleOffsets(shape);
        const uint32_t alphaByte = shape.masks[3] == 0xFF ? 0 : 3;
        ASSERT_EQ(got.size(), 24u);
        std::set<size_t> distinct(got.begin(), got.end());
        EXPECT_EQ(distinct.size(), 24u);
        for (const size_t at : got) {
            EXPECT_NE((at - BitmapPixelOffset(shape)) % 4, alphaByte) << at;
        }
    }
}

TEST(BitmapSamples, OnlyUncompressedTrueColourBitmapsCarry) {
    for (const BitmapShape shape :
         {BitmapShapeOf(8, 8, 24), BitmapShapeOf(8, -8, 32), BitmapShapeOf(8, 8, 24, 124),
          BitmapShapeOf(8, 8, 24, 12), BitmapShapeOf(8, 8, 24, 64)}) {
        EXPECT_EQ(Verdict(BitmapFile(shape)), CarrierVerdict::kSafe) << shape.headerBytes;
    }
    // Palette indices and packed colours: their lowest bits are not a colour's.
    for (const BitmapShape shape :
         {BitmapShapeOf(8, 8, 1), BitmapShapeOf(8, 8, 4), BitmapShapeOf(8, 8, 8),
          BitmapShapeOf(8, 8, 16),
          WithMasks(BitmapShapeOf(8, 8, 16, 56, kBitmapBitFields), 0xF800, 0x07E0, 0x1F, 0),
          WithMasks(BitmapShapeOf(8, 8, 32, 56, kBitmapBitFields), 0x3FF00000, 0xFFC00, 0x3FF,
                    0)}) {
        EXPECT_EQ(Verdict(BitmapFile(shape)), CarrierVerdict::kVisibleChange) << shape.bitsPerPixel;
    }
    EXPECT_EQ(Verdict(BitmapFile(BitmapShapeOf(8, 8, 8, 40, kBitmapRle8))),
              CarrierVerdict::kRuinsFile);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.resize(64);
    EXPECT_EQ(Verdict(png), CarrierVerdict::kRuinsFile);
    EXPECT_EQ(Verdict(Bytes(100, 'x')), CarrierVerdict::kUnknown);
    EXPECT_EQ(Verdict(Bytes()), CarrierVerdict::kUnknown);
}

TEST(BitmapSamples, CutOrImpossibleBitmapsAreRefused) {
    Bytes cut = BitmapFile(BitmapShapeOf(8, 8, 24));
    cut.pop_back();
    EXPECT_EQ(Verdict(cut), CarrierVerdict::kRuinsFile);
    Bytes offset = BitmapFile(BitmapShapeOf(8, 8, 24));
    PutLittleEndian(offset, 10, 0xFFFFFFF0u, 4);
    EXPECT_EQ(Verdict(offset), CarrierVerdict::kRuinsFile);
    Bytes planes = BitmapFile(BitmapShapeOf(8, 8, 24));
    PutLittleEndian(planes, 26, 2, 2);
    EXPECT_EQ(Verdict(planes), CarrierVerdict::kUnknown);
    // More samples than a count below 2^31 holds (the rows would not be in
    // the file either way).
    Bytes huge = BitmapFile(BitmapShapeOf(8, 8, 24));
    PutLittleEndian(huge, 18, 0x10000, 4);
    PutLittleEndian(huge, 22, 0x10000, 4);
    EXPECT_NE(Verdict(huge), CarrierVerdict::kSafe);
}

}  // namespace
