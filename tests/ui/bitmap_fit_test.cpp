// Native tests of the check that keeps damaged bitmap files away from the
// platform's bitmap loader: a file passes only when its colour table and
// pixel rows end within it.
#include "bitmap_fit.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "bitmap_file.h"

namespace {

void Put(Bytes& bytes, size_t at, uint32_t value, int count) {
    if (count == 1) {
        bytes.at(at) = static_cast<unsigned char>(value);
    } else {
        PutLittleEndian(bytes, at, value, count);
    }
}

// A complete file with a 40-byte info header, zero pixels.
Bytes Bitmap(int32_t width, int32_t height, uint16_t bitsPerPixel, uint32_t colours = 0) {
    return BitmapFile({width, height, bitsPerPixel, colours});
}

Bytes Cut(const Bytes& file, size_t length) { return Bytes(file.begin(), file.begin() + length); }

bool Fits(const Bytes& file) {
    const size_t head = file.size() < kBitmapHeadBytes ? file.size() : kBitmapHeadBytes;
    return BitmapFitsInFile(file.data(), head, file.size());
}

TEST(BitmapFit, WholeFilesOfEveryDepthPass) {
    for (uint32_t depth : {1u, 4u, 8u, 16u, 24u, 32u}) {
        EXPECT_TRUE(Fits(Bitmap(33, 17, depth))) << depth << " bits per pixel";
    }
    EXPECT_TRUE(Fits(Bitmap(3, -5, 24))) << "top-down rows";
    EXPECT_TRUE(Fits(Bitmap(7, 7, 8, 16))) << "a short palette";
}

TEST(BitmapFit, OneByteShortFails) {
    Bytes file = Bitmap(40, 40, 24);
    EXPECT_TRUE(Fits(file));
    file.pop_back();
    EXPECT_FALSE(Fits(file));
    // The smallest image that can hide a message, cut from a larger bitmap.
    EXPECT_FALSE(Fits(Cut(Bitmap(40, 40, 24), 1127)));
}

TEST(BitmapFit, PixelOffsetPastTheEndFails) {
    Bytes file = Bitmap(4, 4, 24);
    Put(file, 10, static_cast<uint32_t>(file.size()) - 47, 4);  // the rows would run 1 byte over
    EXPECT_FALSE(Fits(file));
    Put(file, 10, 0xFFFFFFF0u, 4);
    EXPECT_FALSE(Fits(file));
}

TEST(BitmapFit, LyingHeadersFail) {
    const Bytes good = Bitmap(16, 16, 8);
    auto with = [&](size_t at, uint32_t value, int count) {
        Bytes file = good;
        Put(file, at, value, count);
        return Fits(file);
    };
    EXPECT_FALSE(with(0, 'X', 1)) << "not BM";
    EXPECT_FALSE(with(14, 0xFFFFFFFFu, 4)) << "an info header of 4 GB";
    EXPECT_FALSE(with(14, 39, 4)) << "an info header of an unknown size";
    EXPECT_FALSE(with(18, 1u << 30, 4)) << "a width of 2^30";
    EXPECT_FALSE(with(22, 0x80000000u, 4)) << "a height of -2^31";
    EXPECT_FALSE(with(18, 0, 4)) << "no width";
    EXPECT_FALSE(with(22, 0, 4)) << "no height";
    EXPECT_FALSE(with(26, 2, 2)) << "two planes";
    EXPECT_FALSE(with(28, 0, 2)) << "0 bits per pixel";
    EXPECT_FALSE(with(28, 7, 2)) << "7 bits per pixel";
    EXPECT_FALSE(with(30, 4, 4)) << "JPEG compression";
    EXPECT_FALSE(with(46, 0x80000000u, 4)) << "2^31 palette entries";
    EXPECT_FALSE(with(46, 257, 4)) << "more colours than 8 bits allow";
}

TEST(BitmapFit, HeadersCutShortFail) {
    const Bytes good = Bitmap(2, 2, 24);
    for (size_t length = 0; length < 54; ++length) {
        const Bytes cut = Cut(good, length);
        EXPECT_FALSE(BitmapFitsInFile(cut.data(), cut.size(), cut.size())) << length << " bytes";
    }
    // A head longer than the file it claims to come from.
    EXPECT_FALSE(BitmapFitsInFile(good.data(), 54, 53));
}

TEST(BitmapFit, CoreHeaderFiles) {
    // 12-byte OS/2 header: 16-bit width and height, 3-byte palette entries.
    Bytes file(14 + 12 + 2 * 3 + 4 * 2, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put(file, 10, 14 + 12 + 6, 4);
    Put(file, 14, 12, 4);
    Put(file, 18, 2, 2);  // width
    Put(file, 20, 2, 2);  // height
    Put(file, 22, 1, 2);  // planes
    Put(file, 24, 1, 2);  // 1 bit per pixel: rows of 4 bytes
    EXPECT_TRUE(Fits(file));
    file.pop_back();
    EXPECT_FALSE(Fits(file));
}

TEST(BitmapFit, BitFieldsAndRunLengths) {
    Bytes fields = Bitmap(5, 5, 16);
    Put(fields, 30, 3, 4);  // BI_BITFIELDS: three masks after the 40-byte header
    Put(fields, 10, 54 + 12, 4);
    fields.insert(fields.end(), 12, 0);
    EXPECT_TRUE(Fits(fields));
    Put(fields, 28, 24, 2);
    EXPECT_FALSE(Fits(fields)) << "bit fields need 16 or 32 bits per pixel";

    Bytes rle = Bitmap(8, 8, 8);
    Put(rle, 30, 1, 4);  // BI_RLE8: the data size comes from the header
    Put(rle, 34, static_cast<uint32_t>(rle.size()) - 54 - 1024, 4);
    EXPECT_TRUE(Fits(rle));
    Put(rle, 34, static_cast<uint32_t>(rle.size()), 4);
    EXPECT_FALSE(Fits(rle));
    Put(rle, 34, 0, 4);
    EXPECT_FALSE(Fits(rle)) << "run-length data of unknown size";
}

}  // namespace
