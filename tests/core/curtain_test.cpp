// The curtained record: its bit layout, its size limits, what comes back
// when reading, and how hostile lengths, counts and positions are refused.
#include "curtain.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "blowfish.h"
#include "test_support.h"

namespace {

using Messages = std::vector<std::string>;

int32_t Size(const Bytes& image) { return static_cast<int32_t>(image.size()); }

int32_t Curtain(Bytes& image, int32_t offset, const std::string& text) {
    return CurtainText(image.data(), Size(image), offset, text);
}

std::string Uncurtain(const Bytes& image, int32_t offset) {
    return UncurtainText(image.data(), Size(image), offset);
}

// True when the two images differ in nothing but bit 0.
bool OnlyLsbsDiffer(const Bytes& a, const Bytes& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if ((a[i] ^ b[i]) & 0xFE) return false;
    }
    return true;
}

// Indices where the images differ, and those outside [from, to).
std::vector<size_t> ChangedOutside(const Bytes& a, const Bytes& b, size_t from, size_t to) {
    std::vector<size_t> changed;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && (i < from || i >= to)) changed.push_back(i);
    }
    return changed;
}

std::string TrimmedEnd(std::string text) {
    while (!text.empty() && (text.back() == ' ' || (text.back() >= 9 && text.back() <= 13))) {
        text.pop_back();
    }
    return text;
}

const Messages kNone;
const Messages kTooSmall = {"Image is very small."};
const Messages kNoData = {"Image does not contain curtained data .."};
const Messages kNoText = {"There are no text to curtain"};

// --- Layout -----------------------------------------------------------------

TEST(CurtainLayout, WorkedExampleThirteenCharactersAtOffset320) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(1128, 1);
    const Bytes before = image;
    ASSERT_EQ(Curtain(image, 320, "Hello, world!"), 1);
    EXPECT_EQ(recorder.Messages(), kNone);

    // Length field 288..319 holds 16: only bit 4, byte 292, is set.
    for (int i = 288; i < 320; ++i) {
        EXPECT_EQ(image[i] & 1, i == 292 ? 1 : 0) << "byte " << i;
    }
    // Encryption of "Hello, world!\0\0\0" under "copper4182violet", ECB,
    // computed with OpenSSL's BF_ecb_encrypt; it pins key, padding and byte
    // order of the stored data.
    const Bytes cipher = FromHex("2321D6A8438AAEB88C333A82D6A9E69A");
    const int byte0[] = {320, 329, 338, 347, 356, 365, 374, 383};
    const int byte1[] = {328, 337, 346, 355, 364, 373, 382, 391};
    const int byte15[] = {440, 449, 458, 467, 476, 485, 494, 503};
    for (int j = 0; j < 8; ++j) {
        EXPECT_EQ(image[byte0[j]] & 1, (cipher[0] >> j) & 1) << "bit " << j;
        EXPECT_EQ(image[byte1[j]] & 1, (cipher[1] >> j) & 1) << "bit " << j;
        EXPECT_EQ(image[byte15[j]] & 1, (cipher[15] >> j) & 1) << "bit " << j;
    }
    EXPECT_EQ(GatherRecordData(image, 320, 16), cipher);

    // The whole record lies in 288..503; in the data span 320..503 exactly
    // 8n = 128 bytes carry a bit (byte at distance d carries bit d mod 8 of
    // data byte d/8 - d mod 8) and the other 56 stay as they were.
    EXPECT_EQ(ChangedOutside(before, image, 288, 504), std::vector<size_t>{});
    int carrying = 0;
    for (int d = 0; d < 184; ++d) {
        const int p = d / 8 - d % 8;
        if (p >= 0 && p < 16) {
            ++carrying;
        } else {
            EXPECT_EQ(image[320 + d], before[320 + d]) << "byte " << 320 + d;
        }
    }
    EXPECT_EQ(carrying, 128);
    EXPECT_TRUE(OnlyLsbsDiffer(before, image));
    EXPECT_EQ(Uncurtain(image, 320), "Hello, world!");
}

TEST(CurtainLayout, CountIsTheTextLengthRaisedToWholeBlocks) {
    const struct {
        size_t textLength;
        uint32_t count;
    } cases[] = {{1, 8}, {7, 8}, {8, 8}, {9, 16}, {13, 16}, {16, 16}, {17, 24}, {100, 104}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.textLength);
        Bytes image = RandomBytes(8 * c.count + 1000, 1);
        const std::string text(c.textLength, 'q');
        ASSERT_EQ(Curtain(image, 320, text), 1);
        EXPECT_EQ(LsbWord(image, 288), c.count);
        EXPECT_EQ(ReadLengthField(image.data(), Size(image), 288), static_cast<int32_t>(c.count));
        // A text that fills its blocks has no zero byte and still comes back whole.
        EXPECT_EQ(Uncurtain(image, 320), text);
    }
}

TEST(CurtainLayout, WritingIsDeterministicAndTouchesOnlyLsbs) {
    Bytes once = RandomBytes(3000, 5);
    const Bytes before = once;
    const std::string text = "same text, same bits";
    ASSERT_EQ(Curtain(once, 320, text), 1);
    Bytes twice = once;
    ASSERT_EQ(Curtain(twice, 320, text), 1);
    EXPECT_EQ(twice, once);
    EXPECT_TRUE(OnlyLsbsDiffer(before, once));
    // Equal plain blocks give equal cipher blocks (ECB).
    Bytes repeated = RandomBytes(3000, 6);
    ASSERT_EQ(Curtain(repeated, 320, "ABCDEFGHABCDEFGH"), 1);
    const Bytes data = GatherRecordData(repeated, 320, 16);
    EXPECT_EQ(Bytes(data.begin(), data.begin() + 8), Bytes(data.begin() + 8, data.end()));
}

TEST(CurtainLayout, ReadingLooksAtLeastSignificantBitsOnly) {
    Bytes image = RandomBytes(2000, 7);
    ASSERT_EQ(Curtain(image, 320, "only bit zero counts"), 1);
    for (auto& byte : image) byte ^= 0xFE;  // flip every other bit
    EXPECT_EQ(Uncurtain(image, 320), "only bit zero counts");
}

TEST(CurtainLayout, RoundTripProperty) {
    std::mt19937 random(PropertySeed());
    for (int round = 0; round < 150; ++round) {
        std::string text(1 + random() % 300, ' ');
        for (auto& c : text) c = static_cast<char>(1 + random() % 255);  // any byte but zero
        const int32_t offset = 32 + static_cast<int32_t>(random() % (944 - 32 + 1));
        const int64_t n = (text.size() + 7) / 8 * 8;
        Bytes image = RandomBytes(8 * n + 1000 + random() % 64, random());
        const Bytes before = image;
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " offset " << offset << " length " << text.size());
        ASSERT_EQ(Curtain(image, offset, text), 1);
        EXPECT_EQ(Uncurtain(image, offset), TrimmedEnd(text));
        EXPECT_TRUE(OnlyLsbsDiffer(before, image));
        EXPECT_EQ(ChangedOutside(before, image, offset - 32, offset + 8 * n + 56),
                  std::vector<size_t>{});
    }
}

// --- What comes back --------------------------------------------------------

TEST(CurtainText, TrailingWhiteSpaceIsRemovedAndNothingElse) {
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {
        {"abc \t\n\v\f\r", "abc"},
        {"  lead  inner  end  ", "  lead  inner  end"},
        {"abcd    ", "abcd"},  // 8 bytes, no zero padding
        {"line one\r\nline two\r\n", "line one\r\nline two"},
        {"keep\xA0", "keep\xA0"},  // 0xA0 is no white space here
        {"keep\x85", "keep\x85"},
        {"\xE9t\xE9 \xFF\x80", "\xE9t\xE9 \xFF\x80"},  // 8-bit bytes survive
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MessageRecorder recorder;
        Bytes image = RandomBytes(2000, 1);
        ASSERT_EQ(Curtain(image, 320, c.stored), 1);
        EXPECT_EQ(Uncurtain(image, 320), c.read);
        EXPECT_EQ(recorder.Messages(), kNone);
    }
}

TEST(CurtainText, WhiteSpaceOnlyComesBackEmptyWithoutAMessage) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(2000, 1);
    ASSERT_EQ(Curtain(image, 320, " \r\n\t "), 1);
    EXPECT_EQ(Uncurtain(image, 320), "");
    EXPECT_EQ(recorder.Messages(), kNone);
}

// --- Size limits ------------------------------------------------------------

TEST(CurtainSize, BufferOfEightNPlus1000IsTheSmallestThatTakesTheRecord) {
    for (uint32_t n : {8u, 16u, 24u, 800u}) {
        SCOPED_TRACE(n);
        MessageRecorder recorder;
        const std::string text(n, 'x');
        Bytes exact = RandomBytes(8 * n + 1000, 1);
        EXPECT_EQ(Curtain(exact, 320, text), 1);
        EXPECT_EQ(Uncurtain(exact, 320), text);
        EXPECT_EQ(recorder.Messages(), kNone);

        Bytes shorter = RandomBytes(8 * n + 999, 1);
        const Bytes before = shorter;
        EXPECT_EQ(Curtain(shorter, 320, text), -1);
        EXPECT_EQ(recorder.Messages(), kTooSmall);
        // The length field is rewritten; no data bit is.
        EXPECT_EQ(LsbWord(shorter, 288), n);
        EXPECT_EQ(ChangedOutside(before, shorter, 288, 320), std::vector<size_t>{});
    }
}

TEST(CurtainSize, ThirteenCharactersNeed1128Bytes) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(1127, 1);
    EXPECT_EQ(Curtain(image, 320, "Hello, world!"), -1);
    EXPECT_EQ(recorder.Messages(), kTooSmall);
}

TEST(CurtainSize, HighestOffsetReachesTheLastByteOfTheSmallestBuffer) {
    const std::string text(24, 'z');
    Bytes image = RandomBytes(8 * 24 + 1000, 1);  // record ends at 944 + 8n + 55, the last byte
    const Bytes before = image;
    ASSERT_EQ(Curtain(image, 944, text), 1);
    EXPECT_EQ(Uncurtain(image, 944), text);
    EXPECT_EQ(ChangedOutside(before, image, 912, image.size()), std::vector<size_t>{});
}

TEST(CurtainSize, BufferEndingBeforeTheLengthFieldEndsIsUntouched) {
    MessageRecorder recorder;
    for (size_t size : {319u, 300u, 288u, 0u}) {
        SCOPED_TRACE(size);
        recorder.Clear();
        Bytes image = RandomBytes(size, 1);
        const Bytes before = image;
        EXPECT_EQ(CurtainText(image.data(), Size(image), 320, "text"), -1);
        EXPECT_EQ(recorder.Messages(), kTooSmall);  // once, not twice
        EXPECT_EQ(image, before);
    }
}

TEST(CurtainSize, BufferEndingAtTheDataOffsetHoldsAFieldThatReadsAsNothing) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(320, 1);
    EXPECT_EQ(WriteLengthField(image.data(), 320, 288, 8), 1);
    EXPECT_EQ(LsbWord(image, 288), 8u);
    EXPECT_EQ(ReadLengthField(image.data(), 320, 288), -1);
    EXPECT_EQ(Uncurtain(image, 320), "");
    EXPECT_EQ(recorder.Messages(), kNone);
    // One byte more and the field is read.
    image.push_back(0);
    EXPECT_EQ(ReadLengthField(image.data(), 321, 288), 8);
}

TEST(CurtainSize, EmptyTextIsRefusedWithoutWriting) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(5000, 1);
    const Bytes before = image;
    EXPECT_EQ(Curtain(image, 320, ""), -1);
    EXPECT_EQ(recorder.Messages(), kNoText);
    EXPECT_EQ(image, before);
}

TEST(CurtainSize, WriteLengthFieldNeedsAll32Bytes) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(100, 1);
    const Bytes before = image;
    EXPECT_EQ(WriteLengthField(image.data(), 99, 68, 16), -1);
    EXPECT_EQ(recorder.Messages(), kTooSmall);
    EXPECT_EQ(image, before);
    recorder.Clear();
    EXPECT_EQ(WriteLengthField(image.data(), 100, 68, 0x80000001u), 1);
    EXPECT_EQ(LsbWord(image, 68), 0x80000001u);
    EXPECT_EQ(ChangedOutside(before, image, 68, 100), std::vector<size_t>{});
    EXPECT_TRUE(OnlyLsbsDiffer(before, image));
    EXPECT_EQ(recorder.Messages(), kNone);
}

// --- Hostile offsets, lengths and counts -------------------------------------

TEST(CurtainHostile, OffsetsOutside32To944AreRefusedWithoutWriting) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(4000, 1);
    const Bytes before = image;
    for (int32_t offset : {31, 945, 0, -1, -32, INT32_MIN, INT32_MAX, INT32_MAX - 31}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(Curtain(image, offset, "text"), -1);
    }
    EXPECT_EQ(image, before);
    EXPECT_EQ(recorder.Messages(), kNone);
    // The lowest offset puts the length field at the very start.
    EXPECT_EQ(Curtain(image, 32, "text"), 1);
    EXPECT_EQ(LsbWord(image, 0), 8u);
    EXPECT_EQ(Uncurtain(image, 32), "text");
}

TEST(CurtainHostile, NegativeAndMissingBuffersAreNeverTouched) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(64, 1);
    const Bytes before = image;
    for (int32_t length : {-1, -1000, INT32_MIN}) {
        SCOPED_TRACE(length);
        recorder.Clear();
        EXPECT_EQ(CurtainText(image.data(), length, 320, "text"), -1);
        EXPECT_EQ(recorder.Messages(), kTooSmall);
        recorder.Clear();
        EXPECT_EQ(WriteLengthField(image.data(), length, 0, 8), -1);
        EXPECT_EQ(recorder.Messages(), kTooSmall);
        recorder.Clear();
        EXPECT_EQ(ReadLengthField(image.data(), length, 0), -1);
        EXPECT_EQ(UncurtainText(image.data(), length, 32), "");
        EXPECT_EQ(recorder.Messages(), kNone);
    }
    EXPECT_EQ(image, before);

    recorder.Clear();
    EXPECT_EQ(CurtainText(nullptr, 5000, 320, "text"), -1);
    EXPECT_EQ(recorder.Messages(), kTooSmall);
    EXPECT_EQ(UncurtainText(nullptr, 5000, 320), "");
    EXPECT_EQ(ReadLengthField(nullptr, 5000, 288), -1);
}

TEST(CurtainHostile, FieldPositionsBeforeOrFarPastTheBufferAreRefused) {
    // Small real buffers; claimed lengths up to INT32_MAX. A position sum
    // done in 32 bits would wrap and pass the bounds test.
    MessageRecorder recorder;
    Bytes image = RandomBytes(64, 1);
    const Bytes before = image;
    for (int32_t position : {-1, -31, INT32_MIN}) {
        EXPECT_EQ(WriteLengthField(image.data(), 64, position, 8), -1);
        EXPECT_EQ(ReadLengthField(image.data(), 64, position), -1);
    }
    EXPECT_EQ(recorder.Messages(), kNone);  // a caller's mistake, not the image's
    for (int32_t position : {INT32_MAX, INT32_MAX - 31, INT32_MAX - 10}) {
        SCOPED_TRACE(position);
        recorder.Clear();
        EXPECT_EQ(WriteLengthField(image.data(), INT32_MAX, position, 8), -1);
        EXPECT_EQ(WriteLengthField(image.data(), 64, position, 8), -1);
        EXPECT_EQ(recorder.Messages(), Messages(2, kTooSmall[0]));
        EXPECT_EQ(ReadLengthField(image.data(), INT32_MAX, position), -1);
    }
    // A data offset at INT32_MAX leaves no byte after the field.
    EXPECT_EQ(UncurtainText(image.data(), INT32_MAX, INT32_MAX), "");
    EXPECT_EQ(image, before);
}

TEST(CurtainHostile, InvalidCountsShowOneMessage) {
    const struct {
        const char* name;
        uint32_t count;
    } cases[] = {
        {"zero", 0},
        {"bit 31 set", 0x80000010u},
        {"all ones", 0xFFFFFFFFu},
        {"one more than the buffer", 2001},
        {"not whole blocks", 12},
        {"one byte", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder recorder;
        Bytes image = RandomBytes(2000, 1);
        PutLsbWord(image, 320 - 32, c.count);
        EXPECT_EQ(Uncurtain(image, 320), "");
        EXPECT_EQ(recorder.Messages(), kNoData);
    }
}

TEST(CurtainHostile, RecordsRunningPastTheEndAreNotRead) {
    // Each buffer below is a real allocation of exactly the stated size, so
    // a read past its end is caught by the address sanitizer build.
    Bytes full = RandomBytes(2000, 21);
    const std::string text(40, 't');  // n = 40, span 320 .. 320 + 8n + 55 = 695
    ASSERT_EQ(Curtain(full, 320, text), 1);
    const size_t end = 320 + 8 * 40 + 56;
    {
        Bytes exact(full.begin(), full.begin() + end);
        EXPECT_EQ(Uncurtain(exact, 320), text);
    }
    MessageRecorder recorder;
    for (size_t size = 320 + 8 * 40; size < end; ++size) {
        SCOPED_TRACE(size);
        Bytes cut(full.begin(), full.begin() + size);
        EXPECT_EQ(Uncurtain(cut, 320), "");
    }
    for (size_t size : {size_t{321}, size_t{500}, size_t{320 + 8 * 40 - 1}}) {
        Bytes cut(full.begin(), full.begin() + size);
        EXPECT_EQ(Uncurtain(cut, 320), "");
    }
    // A count equal to the whole buffer passes the field check and is still
    // refused without reading.
    Bytes image = RandomBytes(2000, 1);
    PutLsbWord(image, 320 - 32, 2000);
    EXPECT_EQ(ReadLengthField(image.data(), 2000, 288), 2000);
    EXPECT_EQ(Uncurtain(image, 320), "");
    EXPECT_EQ(recorder.Messages(), kNone);
}

TEST(CurtainHostile, HugeCountsUnderAHugeClaimedLengthAreRefusedBeforeReading) {
    // Only the field's bytes exist; the claim says INT32_MAX. Every count
    // below puts the record's end past INT32_MAX, which 32-bit arithmetic
    // would wrap into a small, passing value.
    MessageRecorder recorder;
    for (int32_t offset : {100, 320}) {
        // The smallest whole-block count whose record ends past INT32_MAX.
        const uint32_t firstPastEnd = ((INT32_MAX - offset - 56) / 8 + 1 + 7) / 8 * 8;
        ASSERT_GT(offset + 8 * int64_t{firstPastEnd} + 56, int64_t{INT32_MAX});
        ASSERT_LE(offset + 8 * (int64_t{firstPastEnd} - 8) + 56, int64_t{INT32_MAX});
        for (uint32_t count : {firstPastEnd, 0x0FFFFFF8u, 0x10000000u, 0x1FFFFFF8u, 0x20000000u,
                               0x40000000u, 0x7FFFFFF8u, 0x7FFFFFFFu}) {
            SCOPED_TRACE(testing::Message() << "offset " << offset << " count " << count);
            Bytes fieldOnly = RandomBytes(offset, 1);
            PutLsbWord(fieldOnly, offset - 32, count);
            EXPECT_EQ(ReadLengthField(fieldOnly.data(), INT32_MAX, offset - 32),
                      static_cast<int32_t>(count));
            EXPECT_EQ(UncurtainText(fieldOnly.data(), INT32_MAX, offset), "");
        }
    }
    EXPECT_EQ(recorder.Messages(), kNone);
}

TEST(CurtainHostile, HugeClaimedLengthTouchesOnlyTheRecordSpan) {
    // The claim lets the record fit; the real buffer ends right after it.
    const std::string text = "a record in a buffer that is smaller than claimed";
    const size_t n = (text.size() + 7) / 8 * 8;
    Bytes span = RandomBytes(320 + 8 * n + 56, 1);
    ASSERT_EQ(CurtainText(span.data(), INT32_MAX, 320, text), 1);
    EXPECT_EQ(UncurtainText(span.data(), INT32_MAX, 320), text);
}

TEST(CurtainHostile, ReadOffsetsBelowTheFieldAreRefused) {
    MessageRecorder recorder;
    Bytes image = RandomBytes(2000, 1);
    ASSERT_EQ(Curtain(image, 32, "low"), 1);
    for (int32_t offset : {31, 0, -1, INT32_MIN}) {
        EXPECT_EQ(Uncurtain(image, offset), "");
    }
    EXPECT_EQ(recorder.Messages(), kNone);
}

}  // namespace
