// The sealed known-answer files with the real key derivation: the same
// cover, pass phrase and injected randomness give the same sealed bytes on
// every platform, and those bytes open everywhere.
#include "sealed_kat.h"

#include <gtest/gtest.h>

#include "bytes.h"
#include "platform_crypto.h"
#include "sealed_message.h"
#include "sealed_support.h"

namespace {

TEST(SealedKnownAnswer, SealingTheCoverGivesTheKnownFile) {
    Bytes file(kSealedKatCover, kSealedKatCover + kSealedKatCoverSize);
    CountingRandom random;
    CarrierVerdict carrier;
    ASSERT_EQ(SealMessageInBitmap(file.data(), file.size(), kSealedKatMessage, kSealedKatPassPhrase,
                                  SealServices{PlatformCrypto(), random, SealProgress()}, carrier),
              SealStatus::kSealed);
    EXPECT_EQ(ToHex(file), ToHex(Bytes(kSealedKatSealed, kSealedKatSealed + kSealedKatSealedSize)));
}

TEST(SealedKnownAnswer, TheKnownFileOpensWithItsPassPhrase) {
    std::string message;
    CarrierVerdict carrier;
    EXPECT_EQ(UnsealMessageFromBitmap(kSealedKatSealed, kSealedKatSealedSize, kSealedKatPassPhrase,
                                      PlatformCrypto(), SealProgress(), message, carrier),
              UnsealStatus::kOpened);
    EXPECT_EQ(message, kSealedKatMessage);
}

}  // namespace
