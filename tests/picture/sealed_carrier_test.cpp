// The carrier that morvane-cli and the window seal through: a bitmap or a
// PNG held whole, sealed, written out and read back from its own file.
#include "sealed_carrier.h"

#include <gtest/gtest.h>

#include <string>

#include "bitmap_file.h"
#include "platform_crypto.h"
#include "png_file.h"
#include "sealed_support.h"

namespace {

const std::string kPhrase = "a phrase of some length";

// Seals `message` into `carrier`, and opens the file it then holds.
void ExpectRoundTrip(SealedCarrier& carrier, bool png) {
    QuickKdfCrypto crypto(PlatformCrypto());
    SeededRandom random(7);
    ASSERT_EQ(carrier.Seal("to the mill at nine", kPhrase, SealServices{crypto, random, {}}),
              SealStatus::kSealed);
    ASSERT_TRUE(carrier.Encode().Ok());
    const std::vector<unsigned char> file = carrier.File();
    ASSERT_EQ(FormatOfPicture(file.data(), file.size()),
              png ? PictureFormat::kPng : PictureFormat::kBitmap);

    SealedCarrier reread;
    if (png) {
        ASSERT_TRUE(reread.TakePng(file.data(), file.size()).Ok());
    } else {
        reread.TakeBitmap(file);
    }
    std::string message;
    EXPECT_EQ(reread.Unseal("another phrase entirely", crypto, {}, message),
              UnsealStatus::kNothingOpens);
    EXPECT_EQ(reread.Unseal(kPhrase, crypto, {}, message), UnsealStatus::kOpened);
    EXPECT_EQ(message, "to the mill at nine");
}

TEST(SealedCarrier, ABitmapAndAPngOpenFromTheFilesTheyWrite) {
    SealedCarrier bitmap;
    bitmap.TakeBitmap(PictureBitmap(20, 10, 24, 1));
    EXPECT_EQ(bitmap.SampleCount(), 20u * 10u * 3u);
    ExpectRoundTrip(bitmap, false);

    SealedCarrier png;
    const Bytes file = PngFile(RandomPngImage(20, 10, 6, 2));  // RGBA: alpha carries nothing
    ASSERT_TRUE(png.TakePng(file.data(), file.size()).Ok());
    EXPECT_EQ(png.SampleCount(), 20u * 10u * 3u);
    ExpectRoundTrip(png, true);
}

TEST(SealedCarrier, PicturesThatCannotCarryHaveNoSamples) {
    SealedCarrier palette;
    palette.TakeBitmap(BitmapFileWithPixels({64, 64, 8}, 3));
    EXPECT_EQ(palette.SampleCount(), 0u);
    SealedCarrier text;
    const std::string notes = "notes, not a picture";
    text.TakeBitmap(std::vector<unsigned char>(notes.begin(), notes.end()));
    EXPECT_EQ(text.SampleCount(), 0u);
}

}  // namespace
