// Random round trips through the core: any message that fits, under any
// password of 8 to 16 bytes, in any image from the smallest that takes it
// to about 100 KB, comes back as it went in (less its trailing white space),
// and hiding changes nothing but the least significant bits of the records'
// own bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

#include "curtain.h"
#include "image_layout.h"
#include "random_inputs.h"

namespace {

constexpr int kRoundTrips = 10000;
constexpr int kRewrites = 1000;
constexpr size_t kSmallestImage = 1128;
constexpr size_t kLargestImage = 100 * 1024;
constexpr int64_t kPasswordOffset = kPasswordRecordOffset;
constexpr int64_t kMessageOffset = kMessageRecordOffset;

// Compares an image before and after a successful hide of a message of
// `messageLength` bytes: the headers and the gap 284..287 are untouched,
// only LSBs change, and only on the two records' bytes.
::testing::AssertionResult OnlyRecordLsbsChanged(const Bytes& before, const Bytes& after,
                                                 size_t messageLength) {
    const size_t messageCount = StoredLength(messageLength);
    // Nothing at or past the end of the message record's span may change.
    const size_t span = std::min(before.size(), size_t(kMessageOffset) + 8 * messageCount + 56);
    for (size_t i = 0; i < span; ++i) {
        const unsigned changed = before[i] ^ after[i];
        if (changed == 0) {
            continue;
        }
        const bool allowed = (changed & 0xFEu) == 0 && i >= 68 && (i < 284 || i > 287) &&
                             (IsRecordByte(int64_t(i), kPasswordOffset, 16) ||
                              IsRecordByte(int64_t(i), kMessageOffset, messageCount));
        if (!allowed) {
            return ::testing::AssertionFailure()
                   << "byte " << i << " changed from " << unsigned(before[i]) << " to "
                   << unsigned(after[i]);
        }
    }
    if (span < before.size() &&
        std::memcmp(&before[span], &after[span], before.size() - span) != 0) {
        return ::testing::AssertionFailure() << "a byte past the message record changed";
    }
    return ::testing::AssertionSuccess();
}

std::string Describe(int index, size_t imageLength, size_t messageLength,
                     const std::string& password) {
    std::ostringstream text;
    text << "case " << index << ": image " << imageLength << " bytes, message " << messageLength
         << " bytes, password " << password.size() << " bytes (seed " << PropertySeed() << ")";
    return text.str();
}

int32_t Length(const Bytes& image) { return int32_t(image.size()); }

// A hide that needs one byte more than the image has fails and leaves what
// the format says: the password record whole, and the message record's
// count in its length field (or, below 1128 bytes, the token's count only).
void CheckOneByteShort(const Bytes& image, const std::string& token, const std::string& message) {
    Bytes shortImage(image.begin(), image.end() - 1);
    ASSERT_FALSE(HideMessage(shortImage.data(), Length(shortImage), token, message))
        << "a hide fitted into one byte less than the smallest image for it";
    if (shortImage.size() >= kSmallestImage) {
        EXPECT_EQ(ReadPasswordRecord(shortImage.data(), Length(shortImage)), token);
        EXPECT_EQ(ReadLengthField(shortImage.data(), Length(shortImage), kMessageOffset - 32),
                  int32_t(StoredLength(message.size())));
    } else {
        EXPECT_EQ(ReadLengthField(shortImage.data(), Length(shortImage), kPasswordOffset - 32), 16);
    }
}

TEST(CoreRoundTrip, AnyMessageThatFitsComesBackUnderItsPassword) {
    Rng rng = MakeRng("CoreRoundTrip.AnyMessage");
    for (int index = 0; index < kRoundTrips && !::testing::Test::HasFailure(); ++index) {
        // One case in 8 uses the smallest image that takes its message.
        const bool minimal = OneIn(rng, 8);
        size_t imageLength, messageLength;
        if (minimal) {
            messageLength = Between(rng, 1, size_t(MessageCapacity(int32_t(kLargestImage))));
            imageLength = SmallestImageFor(messageLength);
        } else {
            imageLength = Between(rng, kSmallestImage, kLargestImage);
            const size_t capacity = size_t(MessageCapacity(int32_t(imageLength)));
            messageLength = OneIn(rng, 16) ? capacity : Between(rng, 1, capacity);
        }
        const std::string message = RandomMessage(rng, messageLength);
        const std::string password = RandomPassword(rng);
        const std::string token = MakePasswordToken(password);
        const Bytes original = RandomImage(rng, imageLength);
        SCOPED_TRACE(Describe(index, imageLength, messageLength, password));

        Bytes image = original;
        ASSERT_TRUE(HideMessage(image.data(), Length(image), token, message));
        ASSERT_TRUE(OnlyRecordLsbsChanged(original, image, messageLength));

        const std::string stored = ReadPasswordRecord(image.data(), Length(image));
        ASSERT_EQ(stored, token);
        EXPECT_TRUE(MatchPasswordToken(password, stored));
        EXPECT_TRUE(MatchPasswordToken(SameFirstEight(rng, password), stored));
        EXPECT_FALSE(MatchPasswordToken(DifferentFirstEight(rng, password), stored));
        EXPECT_FALSE(MatchPasswordToken(password.substr(0, 7), stored));

        const std::string revealed = ReadMessageRecord(image.data(), Length(image));
        ASSERT_TRUE(revealed == WithoutTrailingSpace(message))
            << "revealed " << revealed.size() << " bytes, expected "
            << WithoutTrailingSpace(message).size();

        if (minimal) {
            CheckOneByteShort(original, token, message);
        } else if (OneIn(rng, 8)) {
            // The capacity is exact: one byte more does not fit.
            const size_t capacity = size_t(MessageCapacity(int32_t(imageLength)));
            Bytes again = original;
            EXPECT_FALSE(
                HideMessage(again.data(), Length(again), token, RandomText(rng, capacity + 1)));
        }
    }
}

// Hiding into an image that already holds a message replaces it: the second
// message and password are the ones that come back, whatever the first left
// behind past the new record.
TEST(CoreRoundTrip, ASecondHideReplacesTheFirst) {
    Rng rng = MakeRng("CoreRoundTrip.SecondHide");
    for (int index = 0; index < kRewrites && !::testing::Test::HasFailure(); ++index) {
        const size_t imageLength = Between(rng, kSmallestImage, 16 * 1024);
        const size_t capacity = size_t(MessageCapacity(int32_t(imageLength)));
        const std::string first = RandomMessage(rng, Between(rng, 1, capacity));
        const std::string second = RandomMessage(rng, Between(rng, 1, capacity));
        const std::string firstPassword = RandomPassword(rng);
        const std::string secondPassword = DifferentFirstEight(rng, firstPassword);
        SCOPED_TRACE(Describe(index, imageLength, second.size(), secondPassword));

        Bytes image = RandomImage(rng, imageLength);
        ASSERT_TRUE(
            HideMessage(image.data(), Length(image), MakePasswordToken(firstPassword), first));
        ASSERT_TRUE(
            HideMessage(image.data(), Length(image), MakePasswordToken(secondPassword), second));
        const std::string stored = ReadPasswordRecord(image.data(), Length(image));
        EXPECT_TRUE(MatchPasswordToken(secondPassword, stored));
        EXPECT_FALSE(MatchPasswordToken(firstPassword, stored));
        ASSERT_TRUE(ReadMessageRecord(image.data(), Length(image)) == WithoutTrailingSpace(second))
            << "first message " << first.size() << " bytes, second " << second.size();
    }
}

}  // namespace
