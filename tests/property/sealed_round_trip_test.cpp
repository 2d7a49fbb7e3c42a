// Random round trips of sealed messages: any message that fits, under any
// pass phrase of 10 to 1024 bytes, in bitmaps of random shape, comes back
// byte for byte; and another pass phrase, one flipped carrying bit or a cut
// file never opens to any text. The key derivation runs one iteration here
// (QuickKdfCrypto); the format is otherwise the real one.
#include <gtest/gtest.h>

#include <sstream>

#include "platform_crypto.h"
#include "random_inputs.h"
#include "sealed_message.h"
#include "sealed_support.h"

namespace {

constexpr int kRoundTrips = 400;

std::string RandomBytesText(Rng& rng, size_t length) {
    std::string text(length, '\0');
    for (char& c : text) {
        c = static_cast<char>(Between(rng, 0, 255));
    }
    return text;
}

TEST(SealedRoundTrip, AnyMessageUnderAnyPassPhraseComesBackAndNothingElseOpens) {
    Rng rng = MakeRng("SealedRoundTrip");
    const QuickKdfCrypto crypto(PlatformCrypto());
    for (int i = 0; i < kRoundTrips; ++i) {
        const int32_t width = static_cast<int32_t>(Between(rng, 12, 160));
        const int32_t height =
            static_cast<int32_t>(Between(rng, 8, 120)) * (OneIn(rng, 2) ? 1 : -1);
        const uint16_t bpp = OneIn(rng, 2) ? 24 : 32;
        const Bytes cover = PictureBitmap(width, height, bpp, static_cast<uint32_t>(rng()));
        const uint32_t samples = static_cast<uint32_t>(width) * 3 * (height < 0 ? -height : height);
        const uint64_t largest = SealedCapacityOf(samples).largest;
        if (largest == 0) {
            continue;
        }
        // Short messages mostly, now and then one that fills the picture.
        const size_t length =
            OneIn(rng, 8) ? largest : Between(rng, 1, std::min<uint64_t>(largest, 300));
        const std::string message = RandomBytesText(rng, length);
        const std::string passPhrase =
            RandomBytesText(rng, OneIn(rng, 10) ? 1024 : Between(rng, 10, 80));
        std::ostringstream what;
        what << "case " << i << ": " << width << " x " << height << " x " << bpp << ", message "
             << length << " bytes, pass phrase " << passPhrase.size() << " bytes (seed "
             << PropertySeed() << ")";
        SCOPED_TRACE(what.str());

        Bytes file = cover;
        SeededRandom random(rng());
        CarrierVerdict carrier;
        ASSERT_EQ(SealMessageInBitmap(file.data(), file.size(), message, passPhrase,
                                      SealServices{crypto, random, SealProgress()}, carrier),
                  SealStatus::kSealed);
        const auto unseal = [&crypto](const Bytes& picture, const std::string& phrase) {
            std::string opened;
            CarrierVerdict ignored;
            const UnsealStatus status = UnsealMessageFromBitmap(
                picture.data(), picture.size(), phrase, crypto, SealProgress(), opened, ignored);
            return status == UnsealStatus::kOpened ? opened : std::string("<closed>");
        };
        ASSERT_EQ(unseal(file, passPhrase), message);

        std::string other = passPhrase;
        other[Between(rng, 0, other.size() - 1)] ^= static_cast<char>(Between(rng, 1, 255));
        EXPECT_EQ(unseal(file, other), "<closed>");

        // A sample that sealing changed carries a bit: flipping it back closes the seal.
        std::vector<size_t> changed;
        for (size_t at = 0; at < file.size(); ++at) {
            if (file[at] != cover[at]) {
                changed.push_back(at);
            }
        }
        ASSERT_FALSE(changed.empty());
        Bytes damaged = file;
        damaged[changed[Between(rng, 0, changed.size() - 1)]] ^= 1;
        EXPECT_EQ(unseal(damaged, passPhrase), "<closed>");

        const Bytes cut(file.begin(), file.begin() + Between(rng, 0, file.size() - 1));
        EXPECT_EQ(unseal(cut, passPhrase), "<closed>");
    }
}

}  // namespace
