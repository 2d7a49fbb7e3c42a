// Where a hidden message lives in an image, the password token rule, and
// what a failed hide leaves behind.
#include "image_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "curtain.h"
#include "test_support.h"

namespace {

using Messages = std::vector<std::string>;
const Messages kNone;
const Messages kTooSmall = {"Image is very small."};
const Messages kNoData = {"Image does not contain curtained data .."};
const Messages kNoText = {"There are no text to curtain"};

int32_t Size(const Bytes& image) { return static_cast<int32_t>(image.size()); }

bool Hide(Bytes& image, const std::string& token, const std::string& message) {
    return HideMessage(image.data(), Size(image), token, message);
}

std::vector<size_t> Changed(const Bytes& a, const Bytes& b) {
    std::vector<size_t> changed;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) changed.push_back(i);
    }
    return changed;
}

bool AllWithin(const std::vector<size_t>& positions, size_t from, size_t to) {
    for (size_t i : positions) {
        if (i < from || i >= to) return false;
    }
    return true;
}

// --- Token rule ---------------------------------------------------------------

TEST(PasswordToken, FirstEightBytesThenThePad) {
    EXPECT_EQ(MakePasswordToken("abcdefgh"), "abcdefgh50739164");
    EXPECT_EQ(MakePasswordToken("abcdefghijklmnop"), "abcdefgh50739164");
    EXPECT_EQ(MakePasswordToken("abc"), "abc50739164");
    EXPECT_EQ(MakePasswordToken(""), "50739164");
    // No trimming, no case folding.
    EXPECT_EQ(MakePasswordToken(" PassWd "), " PassWd 50739164");
    EXPECT_EQ(MakePasswordToken("\xE9\xE8\xE7\xE6\xE5\xE4\xE3\xE2\xE1"),
              "\xE9\xE8\xE7\xE6\xE5\xE4\xE3\xE2"
              "50739164");
}

TEST(PasswordToken, OnlyTheFirstEightBytesMatter) {
    const std::string token = MakePasswordToken("secret-password");
    EXPECT_EQ(MakePasswordToken("secret-pXXXXXXX"), token);
    EXPECT_TRUE(MatchPasswordToken("secret-password", token));
    EXPECT_TRUE(MatchPasswordToken("secret-p", token));
    EXPECT_TRUE(MatchPasswordToken("secret-p and a good deal more than sixteen", token));
    EXPECT_FALSE(MatchPasswordToken("secret-", token));  // 7-byte prefix
    EXPECT_FALSE(MatchPasswordToken("", token));
    EXPECT_FALSE(MatchPasswordToken("Secret-password", token));
    EXPECT_FALSE(MatchPasswordToken("secret-password", "secret-p50739165"));
    EXPECT_FALSE(MatchPasswordToken("secret-password", "secret-p5073916"));
    EXPECT_FALSE(MatchPasswordToken("secret-password", "secret-p507391644"));
}

TEST(PasswordToken, ShortTokensMatchOnlyTheirOwnText) {
    // Tokens shorter than 16 bytes cannot come from a hide, but the rule is
    // still exact equality of tokens.
    EXPECT_TRUE(MatchPasswordToken("abc", "abc50739164"));
    EXPECT_FALSE(MatchPasswordToken("abcd", "abc50739164"));
    EXPECT_FALSE(MatchPasswordToken("ab", "abc50739164"));
    EXPECT_TRUE(MatchPasswordToken("", "50739164"));
    EXPECT_FALSE(MatchPasswordToken("", ""));
}

TEST(PasswordToken, MatchAgreesWithComparingMadeTokens) {
    std::mt19937 random(PropertySeed());
    const std::string alphabet = "ab5073916 ";  // small, so that collisions happen
    auto randomText = [&](size_t maxLength) {
        std::string text(random() % (maxLength + 1), ' ');
        for (auto& c : text) c = alphabet[random() % alphabet.size()];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string typed = randomText(12);
        const std::string token = round % 2 ? MakePasswordToken(randomText(12)) : randomText(18);
        SCOPED_TRACE(testing::Message() << "typed '" << typed << "' token '" << token << "'");
        EXPECT_EQ(MatchPasswordToken(typed, token), MakePasswordToken(typed) == token);
    }
}

// --- Hiding and reading back ------------------------------------------------------

TEST(HideMessage, RoundTripKeepsHeaderAndGapBytes) {
    std::mt19937 random(PropertySeed());
    for (int round = 0; round < 60; ++round) {
        std::string message(1 + random() % 200, ' ');
        for (auto& c : message) c = static_cast<char>(1 + random() % 255);
        const int32_t n = static_cast<int32_t>((message.size() + 7) / 8 * 8);
        // The password record alone needs 1128 bytes.
        const size_t smallest = std::max(8 * n + 1000, 1128);
        Bytes image = RandomBytes(smallest + random() % 100, random());
        const Bytes before = image;
        const std::string token = MakePasswordToken("password" + std::to_string(round));
        SCOPED_TRACE(testing::Message() << "round " << round << " length " << message.size());
        MessageRecorder recorder;
        ASSERT_TRUE(Hide(image, token, message));
        EXPECT_EQ(recorder.Messages(), kNone);

        for (size_t i = 0; i < image.size(); ++i) {
            if (i < 68 || (i >= 284 && i < 288)) {
                ASSERT_EQ(image[i], before[i]) << "byte " << i;
            }
            ASSERT_EQ((image[i] ^ before[i]) & 0xFE, 0) << "byte " << i;
        }
        // Every byte a hide writes lies below 8n + 376.
        EXPECT_TRUE(AllWithin(Changed(before, image), 68, 8 * n + 376));

        EXPECT_EQ(ReadPasswordRecord(image.data(), Size(image)), token);
        std::string expected = message;
        while (!expected.empty() &&
               (expected.back() == ' ' || (expected.back() >= 9 && expected.back() <= 13))) {
            expected.pop_back();
        }
        EXPECT_EQ(ReadMessageRecord(image.data(), Size(image)), expected);
    }
}

TEST(HideMessage, RecordsSitAtOffsets100And320) {
    Bytes image = RandomBytes(1500, 1);
    const std::string token = MakePasswordToken("abcdefgh");
    ASSERT_TRUE(Hide(image, token, "hello"));
    EXPECT_EQ(LsbWord(image, 68), 16u);
    EXPECT_EQ(LsbWord(image, 288), 8u);
    EXPECT_EQ(UncurtainText(image.data(), 1500, 100), token);
    EXPECT_EQ(UncurtainText(image.data(), 1500, 320), "hello");
}

TEST(HideMessage, LongThenShortReadsTheShortOne) {
    Bytes image = RandomBytes(4000, 1);
    const std::string token = MakePasswordToken("longshort");
    ASSERT_TRUE(Hide(image, token, std::string(300, 'L')));
    ASSERT_TRUE(Hide(image, token, "short"));
    EXPECT_EQ(ReadMessageRecord(image.data(), 4000), "short");
    EXPECT_EQ(ReadPasswordRecord(image.data(), 4000), token);
}

TEST(HideMessage, TrailingBlanksAndLineBreaksAreNotReadBack) {
    Bytes image = RandomBytes(2000, 1);
    ASSERT_TRUE(Hide(image, MakePasswordToken("12345678"), "  first line\r\nsecond  \r\n\r\n"));
    EXPECT_EQ(ReadMessageRecord(image.data(), 2000), "  first line\r\nsecond");
}

TEST(HideMessage, PlainImageHasNoPasswordRecord) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(5000, 1);
    for (int i = 68; i < 100; ++i) image[i] &= 0xFE;  // count 0
    EXPECT_EQ(ReadPasswordRecord(image.data(), 5000), "");
    EXPECT_EQ(recorder.Messages(), kNoData);
    recorder.Clear();
    EXPECT_EQ(ReadPasswordRecord(image.data(), 99), "");  // ends before the data offset
    EXPECT_EQ(recorder.Messages(), kNone);
}

// --- Failed hides --------------------------------------------------------------

TEST(HideMessage, BufferOf1127BytesFailsAtThePasswordRecord) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(1127, 1);
    const Bytes before = image;
    EXPECT_FALSE(Hide(image, MakePasswordToken("abcdefgh"), "x"));
    EXPECT_EQ(recorder.Messages(), kTooSmall);
    EXPECT_EQ(LsbWord(image, 68), 16u);
    EXPECT_TRUE(AllWithin(Changed(before, image), 68, 100));
    for (size_t i = 68; i < 100; ++i) EXPECT_EQ((image[i] ^ before[i]) & 0xFE, 0);
}

TEST(HideMessage, BufferShorterThan100BytesIsUnchanged) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(99, 1);
    const Bytes before = image;
    EXPECT_FALSE(Hide(image, MakePasswordToken("abcdefgh"), "x"));
    EXPECT_EQ(recorder.Messages(), kTooSmall);
    EXPECT_EQ(image, before);
}

TEST(HideMessage, BufferOf1128BytesTakesSixteenBytesButNotSeventeen) {
    const std::string token = MakePasswordToken("abcdefgh");
    for (size_t length = 1; length <= 16; ++length) {
        SCOPED_TRACE(length);
        MessageRecorder recorder;
        Bytes image = RandomBytes(1128, static_cast<uint32_t>(length));
        const std::string message(length, static_cast<char>('a' + length));
        ASSERT_TRUE(Hide(image, token, message));
        EXPECT_EQ(ReadMessageRecord(image.data(), 1128), message);
        EXPECT_EQ(recorder.Messages(), kNone);
    }

    MessageRecorder recorder;
    Bytes image = RandomBytes(1128, 1);
    const Bytes before = image;
    EXPECT_FALSE(Hide(image, token, std::string(17, 'm')));
    EXPECT_EQ(recorder.Messages(), kTooSmall);
    // The password record is complete, the message's length field holds 24,
    // and no message data bit was written.
    EXPECT_EQ(LsbWord(image, 288), 24u);
    EXPECT_TRUE(AllWithin(Changed(before, image), 68, 320));
    recorder.Clear();
    EXPECT_EQ(ReadPasswordRecord(image.data(), 1128), token);
    // What the never-written message record yields is arbitrary; it must be
    // read safely and say at most one thing.
    (void)ReadMessageRecord(image.data(), 1128);
    EXPECT_LE(recorder.Messages().size(), 1u);
}

TEST(HideMessage, EmptyMessageLeavesOnlyThePasswordRecord) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(2000, 1);
    const Bytes before = image;
    const std::string token = MakePasswordToken("abcdefgh");
    EXPECT_FALSE(Hide(image, token, ""));
    EXPECT_EQ(recorder.Messages(), kNoText);
    EXPECT_TRUE(AllWithin(Changed(before, image), 68, 284));
    EXPECT_EQ(ReadPasswordRecord(image.data(), 2000), token);
}

TEST(HideMessage, TokenLongerThanSixteenBytesIsRefusedUntouched) {
    // It would reach the message record's length field at 288.
    MessageRecorder recorder;
    Bytes image = RandomBytes(5000, 1);
    const Bytes before = image;
    EXPECT_FALSE(Hide(image, std::string(17, 't'), "message"));
    EXPECT_EQ(image, before);
    EXPECT_EQ(recorder.Messages(), kNone);
}

TEST(HideMessage, EmptyTokenIsRefused) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(5000, 1);
    const Bytes before = image;
    EXPECT_FALSE(Hide(image, "", "message"));
    EXPECT_EQ(recorder.Messages(), kNoText);
    EXPECT_EQ(image, before);
}

// --- Holding only the first bytes -------------------------------------------------

// A caller that holds only the bytes up to the end of the records (the
// command-line tool) gets exactly what the whole image gives.
TEST(ImageHead, TheFirstBytesGiveWhatTheWholeImageGives) {
    std::mt19937 random(PropertySeed());
    const std::string token = MakePasswordToken("headfirst");
    for (int round = 0; round < 40; ++round) {
        const std::string message(1 + random() % 300, static_cast<char>('a' + round % 26));
        const int32_t end = static_cast<int32_t>(HiddenRecordsEnd(message.size()));
        EXPECT_EQ(end, 8 * static_cast<int32_t>(StoredLength(message.size())) + 376);
        Bytes whole = RandomBytes(end + 624 + random() % 3000, random());
        const int32_t length = Size(whole);
        Bytes head(whole.begin(), whole.begin() + end);
        SCOPED_TRACE(testing::Message() << "round " << round << " length " << length);

        MessageRecorder recorder;
        Bytes refused = head;
        EXPECT_FALSE(HideMessage(refused.data(), end - 1, length, token, std::string(message)));
        EXPECT_EQ(refused, head) << "a head one byte short must stay untouched";
        ASSERT_TRUE(Hide(whole, token, message));
        ASSERT_TRUE(HideMessage(head.data(), end, length, token, std::string(message)));
        EXPECT_EQ(head, Bytes(whole.begin(), whole.begin() + end));

        EXPECT_EQ(StoredMessageEnd(whole.data(), 320, length), end);
        EXPECT_EQ(ReadPasswordRecord(whole.data(), 320, length), token);
        EXPECT_EQ(ReadMessageRecord(head.data(), end, length), message);
        EXPECT_EQ(ReadMessageRecord(head.data(), end - 1, length), "");
        EXPECT_EQ(recorder.Messages(), kNone);
    }
}

// Counts that give no message read nothing beyond the length field, and
// the head then gives the whole image's answer and message.
TEST(ImageHead, NoDataIsReadForARefusedCount) {
    for (const uint32_t count : {0u, 12u, 5000u, 600u, 0xFFFFFFF8u}) {
        Bytes whole = RandomBytes(5000, count);
        PutLsbWord(whole, 288, count);
        SCOPED_TRACE(count);
        EXPECT_EQ(StoredMessageEnd(whole.data(), 320, 5000), 0);
        MessageRecorder wholeRecorder;
        const std::string fromWhole = ReadMessageRecord(whole.data(), 5000);
        const Messages said = wholeRecorder.Messages();
        MessageRecorder headRecorder;
        EXPECT_EQ(ReadMessageRecord(whole.data(), 320, 5000), fromWhole);
        EXPECT_EQ(headRecorder.Messages(), said);
    }
}

// --- Capacity -------------------------------------------------------------------

TEST(MessageCapacity, MatchesWhatHideMessageAccepts) {
    const std::string token = MakePasswordToken("capacity");
    for (int32_t length = 1120; length <= 1400; ++length) {
        SCOPED_TRACE(length);
        MessageRecorder recorder;
        const int32_t capacity = MessageCapacity(length);
        EXPECT_EQ(capacity % 8, 0);
        if (capacity > 0) {
            Bytes fits = RandomBytes(length, 1);
            EXPECT_TRUE(Hide(fits, token, std::string(capacity, 'c')));
            EXPECT_LE(SmallestImageForMessage(capacity), length);
        }
        Bytes tooLong = RandomBytes(length, 1);
        EXPECT_FALSE(Hide(tooLong, token, std::string(capacity + 1, 'c')));
        EXPECT_EQ(recorder.Messages(), kTooSmall);
        EXPECT_GT(SmallestImageForMessage(capacity + 1), length);
    }
}

TEST(MessageCapacity, Extremes) {
    EXPECT_EQ(MessageCapacity(1127), 0);
    EXPECT_EQ(MessageCapacity(1128), 16);
    EXPECT_EQ(MessageCapacity(0), 0);
    EXPECT_EQ(MessageCapacity(-1), 0);
    EXPECT_EQ(MessageCapacity(INT32_MIN), 0);
    EXPECT_EQ(MessageCapacity(INT32_MAX), (INT32_MAX - 1000) / 64 * 8);

    EXPECT_EQ(SmallestImageForMessage(0), 1128);
    EXPECT_EQ(SmallestImageForMessage(16), 1128);
    EXPECT_EQ(SmallestImageForMessage(17), 8 * 24 + 1000);
    EXPECT_EQ(SmallestImageForMessage(UINT32_MAX - 7), 8 * int64_t{UINT32_MAX - 7} + 1000);
}

}  // namespace
