// Sealing and unsealing over bitmaps: what changes, what is refused, and that
// a damaged picture or another pass phrase never yields a wrong text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "bitmap_file.h"
#include "sealed_format.h"
#include "sealed_placement.h"
#include "sealed_test_support.h"

namespace {

const std::string kPassPhrase = "a pass phrase of forty bytes, every one.";
const std::string kMessage = "Meet at the mill at six.\r\n  Bring the lantern.  \n";

uint32_t PixelOffset(const Bytes& file) {
    return static_cast<uint32_t>(file[10] | file[11] << 8 | file[12] << 16 | file[13] << 24);
}

// Samples (pixel bytes but padding and the alpha byte `alpha` of a 32-bit
// pixel) differ by at most 1, all other bytes not at all; returns the number
// of changed samples.
size_t ChangedSamples(const Bytes& cover, const Bytes& sealed, int32_t width, uint16_t bpp,
                      uint32_t alpha = 3) {
    EXPECT_EQ(cover.size(), sealed.size());
    const uint32_t offset = PixelOffset(cover);
    const uint32_t stride = BitmapRowBytes(width, bpp);
    size_t changed = 0;
    for (size_t i = 0; i < cover.size(); ++i) {
        const bool isSample = i >= offset && (i - offset) % stride < uint32_t(width) * (bpp / 8) &&
                              (bpp == 24 || (i - offset) % 4 != alpha);
        const int difference = std::abs(int(sealed[i]) - int(cover[i]));
        EXPECT_LE(difference, isSample ? 1 : 0) << "byte " << i;
        changed += difference != 0;
    }
    return changed;
}

TEST(SealedMessage, OnlyPixelSamplesChangeAndByOneAtMost) {
    struct Shape {
        int32_t width, height;
        uint16_t bpp;
    };
    // 37 pixels leave a row padding of one byte at 24 bits; -29 is top-down.
    for (const Shape shape : {Shape{37, 29, 24}, Shape{37, -29, 24}, Shape{30, 20, 32}}) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height) + " x " +
                     std::to_string(shape.bpp));
        const Bytes cover = PictureBitmap(shape.width, shape.height, shape.bpp, 7);
        Bytes file = cover;
        QuickSealing sealing;
        ASSERT_EQ(sealing.Seal(file, kMessage, kPassPhrase), SealStatus::kSealed);
        EXPECT_GT(ChangedSamples(cover, file, shape.width, shape.bpp), 0u);
        // The message comes back exactly, blanks and line breaks included.
        EXPECT_EQ(sealing.Unseal(file, kPassPhrase), kMessage);
    }
    // A V5 header (which classic hiding would change) with masks that put
    // alpha in the first byte of each pixel: only the colours change.
    BitmapShape v5;
    v5.width = 30;
    v5.height = 20;
    v5.bitsPerPixel = 32;
    v5.headerBytes = 124;
    v5.compression = 3;
    const uint32_t masks[4] = {0xFF000000, 0xFF0000, 0xFF00, 0xFF};
    std::copy(masks, masks + 4, v5.masks);
    const Bytes cover = BitmapFileWithPixels(v5, 8);
    Bytes file = cover;
    QuickSealing sealing;
    ASSERT_EQ(sealing.Seal(file, kMessage, kPassPhrase), SealStatus::kSealed);
    EXPECT_GT(ChangedSamples(cover, file, v5.width, 32, 0), 0u);
    EXPECT_EQ(sealing.Unseal(file, kPassPhrase), kMessage);
}

TEST(SealedMessage, ChangesGoBothWaysAndStayWithinTheSampleRange) {
    for (const int level : {0, 128, 255}) {
        Bytes file = BitmapFile(BitmapShape{64, 64, 24, 0});
        for (size_t i = kBitmapHeaderBytes; i < file.size(); ++i) {
            file[i] = static_cast<unsigned char>(level);
        }
        QuickSealing sealing;
        ASSERT_EQ(sealing.Seal(file, std::string(400, 'x'), kPassPhrase), SealStatus::kSealed);
        size_t up = 0, down = 0;
        for (size_t i = kBitmapHeaderBytes; i < file.size(); ++i) {
            up += file[i] == level + 1;
            down += file[i] == level - 1;
        }
        if (level == 0) {
            EXPECT_TRUE(up > 0 && down == 0);
        } else if (level == 255) {
            EXPECT_TRUE(down > 0 && up == 0);
        } else {
            // About 1,700 changes, each way with probability 1/2.
            EXPECT_GT(up, 700u);
            EXPECT_GT(down, 700u);
        }
        EXPECT_EQ(sealing.Unseal(file, kPassPhrase), std::string(400, 'x')) << level;
    }
}

TEST(SealedMessage, EveryByteOfThePassPhraseCounts) {
    Bytes file = PictureBitmap(40, 30, 24, 11);
    QuickSealing sealing;
    ASSERT_EQ(sealing.Seal(file, kMessage, kPassPhrase), SealStatus::kSealed);
    for (size_t i = 0; i < kPassPhrase.size(); ++i) {
        std::string other = kPassPhrase;
        other[i] ^= 0x01;
        EXPECT_EQ(sealing.Unseal(file, other), NothingOpens()) << "byte " << i;
    }
    EXPECT_EQ(sealing.Unseal(file, kPassPhrase + " "), NothingOpens());
    EXPECT_EQ(sealing.Unseal(file, kPassPhrase.substr(0, kPassPhrase.size() - 1)), NothingOpens());
    EXPECT_EQ(sealing.Unseal(file, kPassPhrase), kMessage);
}

TEST(SealedMessage, AFlippedBitAnywhereGivesTheMessageOrNothing) {
    // 20 x 12 pixels: 720 samples, of which 144 + 8 * (33 + 20) = 568 carry
    // a bit of a 20-byte message. Flipping a carrying sample must close the
    // seal; flipping any other must not disturb it.
    const std::string message = "twenty bytes exactly";
    Bytes sealed = PictureBitmap(20, 12, 24, 3);
    QuickSealing sealing;
    ASSERT_EQ(sealing.Seal(sealed, message, kPassPhrase), SealStatus::kSealed);
    size_t opened = 0, closed = 0;
    for (size_t i = PixelOffset(sealed); i < sealed.size(); ++i) {
        Bytes damaged = sealed;
        damaged[i] ^= 0x01;
        const std::string result = sealing.Unseal(damaged, kPassPhrase);
        if (result == message) {
            ++opened;
        } else {
            ASSERT_EQ(result, NothingOpens()) << "byte " << i;
            ++closed;
        }
    }
    EXPECT_EQ(closed, 568u);
    EXPECT_EQ(opened, 720u - 568u);
}

TEST(SealedMessage, AnyWorkFactorFieldCostsAReaderABoundedDerivation) {
    Bytes file = PictureBitmap(40, 30, 24, 5);
    QuickSealing sealing;
    ASSERT_EQ(sealing.Seal(file, kMessage, kPassPhrase), SealStatus::kSealed);
    const uint32_t written = sealing.Crypto().IterationsAskedFor().at(0);
    EXPECT_GE(written, sealed::kMinIterations);
    EXPECT_LE(written, sealed::kMaxIterations);

    // The field is the last 16 of the 144 fixed positions.
    std::vector<uint32_t> fixed;
    ASSERT_TRUE(FixedSamplePositions(PlatformCrypto(), 40 * 30 * 3, fixed));
    for (const unsigned fieldBit : {0u, 1u}) {
        Bytes crafted = file;
        for (size_t bit = 128; bit < 144; ++bit) {
            unsigned char& sample = crafted[kBitmapHeaderBytes + fixed[bit]];
            sample = static_cast<unsigned char>((sample & ~1u) | fieldBit);
        }
        QuickSealing reader;
        EXPECT_EQ(reader.Unseal(crafted, kPassPhrase), NothingOpens());
        EXPECT_EQ(
            reader.Crypto().IterationsAskedFor(),
            std::vector<uint32_t>{fieldBit ? sealed::kMaxIterations : sealed::kMinIterations});
    }
}

TEST(SealedMessage, CutOrDamagedPicturesAreRefusedOrOpenNothing) {
    Bytes file = PictureBitmap(20, 12, 24, 9);
    QuickSealing sealing;
    ASSERT_EQ(sealing.Seal(file, "short", kPassPhrase), SealStatus::kSealed);
    for (size_t length = 0; length < file.size(); ++length) {
        const Bytes cut(file.begin(), file.begin() + length);
        EXPECT_EQ(sealing.Unseal(cut, kPassPhrase), NotACarrier()) << length;
    }
    // A picture never sealed, and one with a longer tail, open nothing.
    EXPECT_EQ(sealing.Unseal(PictureBitmap(20, 12, 24, 10), kPassPhrase), NothingOpens());
    Bytes longer = file;
    longer.push_back(0);
    EXPECT_EQ(sealing.Unseal(longer, kPassPhrase), "short");
}

TEST(SealedMessage, CapacityIsExactAndATooLongMessageChangesNothing) {
    const Bytes cover = PictureBitmap(20, 12, 24, 4);
    const SealedCapacity capacity = SealedCapacityOf(720);
    EXPECT_EQ(capacity.largest, (720u - 144u) / 8 - 33);
    QuickSealing sealing;
    Bytes file = cover;
    EXPECT_EQ(sealing.Seal(file, std::string(capacity.largest + 1, 'm'), kPassPhrase),
              SealStatus::kTooLong);
    EXPECT_EQ(file, cover);
    ASSERT_EQ(sealing.Seal(file, std::string(capacity.largest, 'm'), kPassPhrase),
              SealStatus::kSealed);
    EXPECT_EQ(sealing.Unseal(file, kPassPhrase), std::string(capacity.largest, 'm'));

    // Pictures too small for any message.
    EXPECT_EQ(SealedCapacityOf(0).largest, 0u);
    EXPECT_EQ(SealedCapacityOf(2 * 144 - 1).largest, 0u);
    EXPECT_EQ(SealedCapacityOf(144 + 8 * 34 - 1).largest, 0u);
    EXPECT_EQ(SealedCapacityOf(144 + 8 * 34).largest, 1u);
    // Low detectability: every bit written, fixed ones included, within
    // 0.05 per sample, and not one byte less than that allows.
    for (const uint32_t samples : {100000u, 816000u, 2000000000u}) {
        const uint64_t low = SealedCapacityOf(samples).lowDetectability;
        const uint64_t bits = 144 + 8 * (33 + low);
        EXPECT_LE(bits, samples * 0.05) << samples;
        EXPECT_GT(bits + 8, samples * 0.05) << samples;
    }
}

TEST(SealedMessage, RefusalsAndFailuresLeaveThePictureAsItWas) {
    const Bytes cover = PictureBitmap(40, 30, 24, 6);
    QuickSealing sealing;
    Bytes file = cover;
    EXPECT_EQ(sealing.Seal(file, "", kPassPhrase), SealStatus::kEmptyMessage);
    EXPECT_EQ(sealing.Seal(file, kMessage, std::string(9, 'p')), SealStatus::kPassPhraseRefused);
    EXPECT_EQ(sealing.Seal(file, kMessage, std::string(1025, 'p')), SealStatus::kPassPhraseRefused);
    // The random source fails at the salt, the nonce, and the directions of
    // the changes (which are drawn last, after the 30 bytes of salt, work
    // factor field and nonce).
    for (const size_t served : {0u, 18u, 30u}) {
        FailingRandom failing(served);
        EXPECT_EQ(sealing.Seal(file, kMessage, kPassPhrase, failing), SealStatus::kPlatformFailure)
            << served;
    }
    EXPECT_EQ(file, cover);
    // The bounds themselves are allowed.
    for (const size_t length : {10u, 1024u}) {
        file = cover;
        ASSERT_EQ(sealing.Seal(file, kMessage, std::string(length, 'p')), SealStatus::kSealed);
        EXPECT_EQ(sealing.Unseal(file, std::string(length, 'p')), kMessage);
    }
}

TEST(SealedMessage, ProgressReportsTheKeyDerivationBothWays) {
    std::vector<SealStep> steps;
    const SealProgress record = [&steps](SealStep step) { steps.push_back(step); };
    Bytes file = PictureBitmap(40, 30, 24, 8);
    QuickSealing sealing;
    ASSERT_EQ(sealing.Seal(file, kMessage, kPassPhrase, PlatformRandom(), record),
              SealStatus::kSealed);
    EXPECT_EQ(sealing.Unseal(file, kPassPhrase, record), kMessage);
    const std::vector<SealStep> expected = {
        SealStep::kKeyDerivationStarted, SealStep::kKeyDerivationFinished,
        SealStep::kKeyDerivationStarted, SealStep::kKeyDerivationFinished};
    EXPECT_EQ(steps, expected);
}

TEST(SealedMessage, EachSealDrawsAFreshSaltNonceAndPlacement) {
    const Bytes cover = PictureBitmap(40, 30, 24, 12);
    Bytes first = cover, second = cover;
    QuickSealing sealing;
    ASSERT_EQ(sealing.Seal(first, kMessage, kPassPhrase), SealStatus::kSealed);
    ASSERT_EQ(sealing.Seal(second, kMessage, kPassPhrase), SealStatus::kSealed);
    // Different salts lead to different keys and so to different positions:
    // the two files differ in far more samples than the 144 fixed ones.
    size_t differing = 0;
    for (size_t i = 0; i < cover.size(); ++i) {
        differing += first[i] != second[i];
    }
    EXPECT_GT(differing, 300u);
    EXPECT_EQ(sealing.Unseal(first, kPassPhrase), kMessage);
    EXPECT_EQ(sealing.Unseal(second, kPassPhrase), kMessage);
}

}  // namespace
