// UTF-16 text files: the byte-order mark, the code units up to the first
// zero unit, and their UTF-8 form.
#include "utf16_text.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

Utf16Units Read(const Bytes& bytes) {
    return ReadUtf16Units(bytes.data(), bytes.size(), Utf16ByteOrder(bytes.data(), bytes.size()));
}

std::string Utf8Hex(const std::u16string& units, size_t& replaced) {
    const std::string text = Utf16ToUtf8(units, replaced);
    return ToHex(Bytes(text.begin(), text.end()));
}

TEST(Utf16Text, TheByteOrderMarkSaysTheOrder) {
    EXPECT_EQ(Utf16ByteOrder(FromHex("FFFE4100").data(), 4), Utf16Order::kLittleEndian);
    EXPECT_EQ(Utf16ByteOrder(FromHex("FEFF0041").data(), 4), Utf16Order::kBigEndian);
    EXPECT_EQ(Utf16ByteOrder(FromHex("EFBBBF41").data(), 4), Utf16Order::kNone);  // UTF-8's mark
    EXPECT_EQ(Utf16ByteOrder(FromHex("FF").data(), 1), Utf16Order::kNone);
    EXPECT_EQ(Utf16ByteOrder(nullptr, 0), Utf16Order::kNone);

    EXPECT_EQ(Read(FromHex("FFFE480069002100")).units, u"Hi!");
    EXPECT_EQ(Read(FromHex("FEFF004800690021")).units, u"Hi!");
    EXPECT_EQ(Read(FromHex("FFFE")).units, u"");
}

TEST(Utf16Text, UnitsEndAtTheFirstZeroUnitAndAtHalfAUnit) {
    Utf16Units read = Read(FromHex("FFFE6800690000007800"));
    EXPECT_EQ(read.units, u"hi");
    EXPECT_EQ(read.unitsInFile, 4u);
    EXPECT_FALSE(read.halfUnitDropped);

    read =
        Read(FromHex("FFFE68006900"
                     "78"));
    EXPECT_EQ(read.units, u"hi");
    EXPECT_EQ(read.unitsInFile, 2u);
    EXPECT_TRUE(read.halfUnitDropped);

    // A zero byte inside a unit is no zero unit.
    EXPECT_EQ(Read(FromHex("FFFE00010001")).units, u"\u0100\u0100");
}

TEST(Utf16Text, Utf8OfEveryLengthAndOfLoneSurrogates) {
    // The byte sequences of The Unicode Standard, table 3-6 (UTF-8 bit
    // distribution): U+0041, U+00E9, U+20AC and U+1F600 (D83D DE00).
    size_t replaced = 9;
    EXPECT_EQ(Utf8Hex(u"A\u00e9\u20ac\U0001F600", replaced), "41C3A9E282ACF09F9880");
    EXPECT_EQ(replaced, 0u);
    // A surrogate without its partner becomes U+FFFD (EF BF BD).
    const std::u16string lone = {0xD83D, u'x', 0xDE00, 0xD83D};
    EXPECT_EQ(Utf8Hex(lone, replaced), "EFBFBD78EFBFBDEFBFBD");
    EXPECT_EQ(replaced, 3u);
}

}  // namespace
