// The platform's codec under the chunk layer (libpng natively, WIC under
// Wine), on hand-built files whose samples are known.
#include <gtest/gtest.h>

#include "picture_test_support.h"
#include "png_limits.h"

namespace {

const uint8_t kLayouts[] = {0, 2, 4, 6};

// Odd sizes, so that Adam7 passes are partly empty and rows end mid-block.
struct Size {
    uint32_t width, height;
};
const Size kSizes[] = {{1, 1}, {3, 2}, {13, 9}, {70, 33}};

TEST(PngCodec, DecodesEveryLayoutExactlyInterlacedOrNot) {
    std::cout << "codec: " << PngCodecName() << "\n";
    uint32_t seed = 1;
    for (uint8_t colourType : kLayouts) {
        for (bool interlaced : {false, true}) {
            for (const Size& size : kSizes) {
                const PngImage image =
                    RandomPngImage(size.width, size.height, colourType, seed++, interlaced);
                const Picture picture = MustRead(PngFile(image, {}, {}, 100));
                EXPECT_EQ(picture.width, size.width);
                EXPECT_EQ(picture.height, size.height);
                EXPECT_EQ(static_cast<uint8_t>(picture.layout), colourType);
                EXPECT_EQ(picture.interlaced, interlaced);
                EXPECT_TRUE(picture.samples == image.samples)
                    << "colour type " << int{colourType} << (interlaced ? " interlaced " : " ")
                    << size.width << " x " << size.height;
            }
        }
    }
}

TEST(PngCodec, WritesTheChangedSamplesWithTheChunksNotInterlaced) {
    for (uint8_t colourType : kLayouts) {
        const PngImage image = RandomPngImage(37, 21, colourType, 40 + colourType, true);
        Picture picture = MustRead(PngFile(image, ChunksBeforeImage(), ChunksAfterImage()));
        ASSERT_EQ(picture.chunks.size(), 7u);  // tIME and prVt dropped
        NudgeColourSamples(picture, 3);

        Bytes file;
        const PngResult written = WritePng(picture, file);
        if (!PngEncoderWrites(picture.layout)) {
            EXPECT_EQ(written.refusal, PngRefusal::kNoEncoder) << Describe(written);
            EXPECT_TRUE(file.empty());
            continue;
        }
        ASSERT_TRUE(written.Ok()) << Describe(written);
        const Picture again = MustRead(file);
        EXPECT_FALSE(again.interlaced);
        EXPECT_EQ(again.layout, picture.layout);
        EXPECT_EQ(again.width, picture.width);
        EXPECT_EQ(again.height, picture.height);
        EXPECT_TRUE(again.samples == picture.samples) << "colour type " << int{colourType};
        EXPECT_EQ(again.chunks, picture.chunks);
        EXPECT_LE(LargestDifference(again.samples, image.samples), 1);
    }
}

TEST(PngCodec, RefusesDamagedImageDataWithAClearMessage) {
    const PngImage image = RandomPngImage(16, 16, 2, 9);
    const Bytes scanlines = PngScanlines(image);
    auto withData = [&](const Bytes& zlibStream) {
        return PngFileWithImageData(image, zlibStream);
    };
    Bytes wrongChecksum = ZlibStored(scanlines);
    wrongChecksum.back() ^= 1;
    Bytes badFilter = scanlines;
    badFilter[0] = 9;  // filter types end at 4
    Bytes badBlock = ZlibStored(scanlines);
    badBlock[2] = 0x07;  // BTYPE 11 does not exist
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"too little image data",
         withData(ZlibStored(Bytes(scanlines.begin(), scanlines.end() - 40)))},
        {"Adler-32 wrong", withData(wrongChecksum)},
        {"unknown filter type", withData(ZlibStored(badFilter))},
        {"invalid deflate block", withData(badBlock)},
        {"not zlib at all", withData(Bytes(900, 0x55))},
    };
    for (const auto& c : cases) {
        Picture picture;
        picture.width = 99;
        const Bytes& file = c.file;
        const PngResult result = ReadPng(file.data(), file.size(), picture);
        EXPECT_EQ(result.status, PngStatus::kDamaged) << c.what << ": " << Describe(result);
        EXPECT_EQ(result.message.rfind("the PNG file is damaged: ", 0), 0u) << result.message;
        EXPECT_EQ(picture.width, 0u) << c.what;  // nothing half-read is handed out
        EXPECT_TRUE(picture.samples.empty()) << c.what;
    }
}

TEST(PngCodec, ReadsPicturesThatCarryBombs) {
    // Image data that goes on for 64 MiB of zeros after the last row: the
    // rows are read, the rest is not inflated.
    PngImage image = RandomPngImage(40, 30, 0, 1);
    image.samples.assign(image.samples.size(), 0);
    const uint64_t rows = PngScanlines(image).size();
    Picture picture = MustRead(PngFileWithImageData(image, ZlibZeros(rows + (64u << 20))));
    EXPECT_TRUE(picture.samples == image.samples);

    // A compressed text of 256 MiB is carried over as it is, never inflated.
    Bytes text = {'b', 'o', 'm', 'b', 0, 0};
    const Bytes bomb = ZlibZeros(uint64_t{256} << 20);
    text.insert(text.end(), bomb.begin(), bomb.end());
    picture = MustRead(PngFile(image, {}, {PngChunk("zTXt", text)}));
    ASSERT_EQ(picture.chunks.size(), 1u);
    EXPECT_TRUE(picture.chunks[0].data == text);
}

TEST(PngCodec, DecodesTheLargestPictureAllowed) {
    // 8192 x 8192 grey from 65 KB of image data: the allocation the limits
    // allow, and no more.
    PngImage image;
    image.width = 8192;
    image.height = 8192;
    image.colourType = 0;
    const Picture picture = MustRead(PngFileWithImageData(image, ZlibZeros(uint64_t{8193} * 8192)));
    EXPECT_EQ(picture.samples.size(), kPngMaxPixels);
}

TEST(PngCodec, RefusesPicturesItCannotWrite) {
    Picture picture;
    picture.width = 3;
    picture.height = 3;
    picture.layout = PictureLayout::kRgb;
    picture.samples.assign(26, 0);  // one short
    Bytes file;
    EXPECT_EQ(WritePng(picture, file).status, PngStatus::kTooLarge);
    picture.width = kPngMaxSide + 1;
    picture.height = 1;
    picture.samples.assign(size_t{kPngMaxSide + 1} * 3, 0);
    EXPECT_EQ(WritePng(picture, file).status, PngStatus::kTooLarge);
    EXPECT_TRUE(file.empty());
    picture = MustRead(PngFile(RandomPngImage(2, 2, 0, 1)));
    picture.chunks.push_back({"IEND", {}, PictureChunk::Place::kAfterImageData});
    EXPECT_EQ(WritePng(picture, file).status, PngStatus::kPlatformFailure);
}

}  // namespace
