// Native tests of which bitmaps the window draws from their rows: only
// uncompressed top-down ones of 16, 24 and 32 bits whose rows lie within
// the file, found where the headers put them.
#include "top_down_rows.h"

#include <gtest/gtest.h>

#include "bitmap_file.h"

namespace {

bool Find(const Bytes& file, TopDownRows& rows) {
    const size_t head = file.size() < kBitmapHeadBytes ? file.size() : kBitmapHeadBytes;
    return FindTopDownRows(file.data(), head, file.size(), rows);
}

TEST(TopDownRows, FoundForUncompressedTopDownBitmaps) {
    for (uint16_t depth : {16, 24, 32}) {
        const BitmapShape shape = BitmapShapeOf(5, -3, depth);
        TopDownRows rows;
        ASSERT_TRUE(Find(BitmapFile(shape), rows)) << depth << " bits";
        EXPECT_EQ(rows.pixelOffset, BitmapPixelOffset(shape));
        EXPECT_EQ(rows.rowBytes, BitmapRowBytes(5, depth));
        EXPECT_EQ(rows.rows, 3u);
        EXPECT_EQ(rows.width, 5u);
        EXPECT_EQ(rows.bitsPerPixel, depth);
        EXPECT_FALSE(rows.bitFields);
    }
    // Bit fields after a 40-byte header and inside a V5 header.
    for (uint32_t headerBytes : {40u, 124u}) {
        const BitmapShape shape =
            WithMasks(BitmapShapeOf(4, -4, 32, headerBytes, 3), 0xFF0000, 0xFF00, 0xFF);
        TopDownRows rows;
        ASSERT_TRUE(Find(BitmapFile(shape), rows)) << headerBytes;
        EXPECT_TRUE(rows.bitFields);
        EXPECT_EQ(rows.masks.red, 0xFF0000u);
        EXPECT_EQ(rows.masks.blue, 0xFFu);
        EXPECT_EQ(rows.pixelOffset, BitmapPixelOffset(shape));
    }
}

TEST(TopDownRows, OthersAreLeftToTheLoader) {
    TopDownRows rows;
    EXPECT_FALSE(Find(BitmapFile(BitmapShapeOf(5, 3, 24)), rows)) << "bottom-up";
    EXPECT_FALSE(Find(BitmapFile(BitmapShapeOf(5, -3, 8)), rows)) << "a palette";
    Bytes lying = BitmapFile(BitmapShapeOf(5, -3, 24));
    PutLittleEndian(lying, 22, static_cast<uint32_t>(-300), 4);  // 300 rows in a file of 3
    EXPECT_FALSE(Find(lying, rows)) << "a height past the file's end";
    Bytes cut = BitmapFile(BitmapShapeOf(5, -3, 24));
    cut.pop_back();
    EXPECT_FALSE(Find(cut, rows)) << "the last row cut short";
}

}  // namespace
