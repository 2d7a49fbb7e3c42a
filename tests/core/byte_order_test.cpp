// The fixed byte orders: one known value each way, on whatever host runs it
// (natively, and the 32-bit Windows build under Wine).
#include "byte_order.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace {

TEST(ByteOrder, LoadsAndStoresEachWidthInItsOrder) {
    const Bytes bytes = FromHex("0102030405060708");
    EXPECT_EQ(LoadLittleEndian16(bytes.data()), 0x0201u);
    EXPECT_EQ(LoadLittleEndian32(bytes.data()), 0x04030201u);
    EXPECT_EQ(LoadLittleEndian64(bytes.data()), 0x0807060504030201u);
    EXPECT_EQ(LoadBigEndian16(bytes.data()), 0x0102u);
    EXPECT_EQ(LoadBigEndian32(bytes.data()), 0x01020304u);
    EXPECT_EQ(LoadBigEndian64(bytes.data()), 0x0102030405060708u);

    Bytes out(8, 0xEE);
    StoreLittleEndian16(0xAABB0201u, out.data());  // only the low 16 bits
    EXPECT_EQ(ToHex(out), "0102EEEEEEEEEEEE");
    StoreLittleEndian32(0x04030201u, out.data());
    EXPECT_EQ(ToHex(out), "01020304EEEEEEEE");
    StoreBigEndian32(0x01020304u, out.data() + 4);
    EXPECT_EQ(ToHex(out), "0102030401020304");
    StoreLittleEndian64(0x0807060504030201u, out.data());
    EXPECT_EQ(ToHex(out), "0102030405060708");
}

TEST(ByteOrder, UnalignedAndHighBits) {
    const Bytes bytes = FromHex("00FFFEFDFCFBFAF9F8");
    EXPECT_EQ(LoadLittleEndian32(bytes.data() + 1), 0xFCFDFEFFu);
    EXPECT_EQ(LoadBigEndian64(bytes.data() + 1), 0xFFFEFDFCFBFAF9F8u);
    EXPECT_EQ(LoadLittleEndian64(bytes.data() + 1), 0xF8F9FAFBFCFDFEFFu);
}

}  // namespace
