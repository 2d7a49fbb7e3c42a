// The value readers that the skin and splash files share.
#include "ini_values.h"

#include <gtest/gtest.h>

namespace {

TEST(IniValues, ValueReaders) {
    Rgb c;
    EXPECT_TRUE(ParseColor("#0aFf10", &c));
    EXPECT_EQ(c, (Rgb{0x0A, 0xFF, 0x10}));
    EXPECT_FALSE(ParseColor("0AFF10", &c));
    EXPECT_FALSE(ParseColor("#0AFF1", &c));
    EXPECT_FALSE(ParseColor("#0AFF100", &c));

    Fill f;
    EXPECT_TRUE(ParseFill("#000000  \t #FFFFFF", &f));
    EXPECT_EQ(f.bottom, (Rgb{255, 255, 255}));
    EXPECT_TRUE(ParseFill("#123456", &f));
    EXPECT_EQ(f.top, f.bottom);
    EXPECT_FALSE(ParseFill("#123456 ", &f));

    int n = 7;
    EXPECT_TRUE(ParseInt("-5", -10, 10, &n));
    EXPECT_EQ(n, -5);
    EXPECT_FALSE(ParseInt("11", -10, 10, &n));
    EXPECT_FALSE(ParseInt("999999999999", 0, 2000000000, &n));  // no overflow into range
    EXPECT_FALSE(ParseInt("1e3", 0, 5000, &n));
    EXPECT_FALSE(ParseInt("-", 0, 5, &n));
    EXPECT_FALSE(ParseInt("", 0, 5, &n));
    EXPECT_EQ(n, -5);  // failed reads leave the value alone

    bool b = false;
    EXPECT_TRUE(ParseBool("YES", &b) && b);
    EXPECT_TRUE(ParseBool("0", &b) && !b);
    EXPECT_FALSE(ParseBool("maybe", &b));

    DialogRect r;
    EXPECT_TRUE(ParseDialogRect(" 1 ,2,3, 4 ", &r));
    EXPECT_EQ(r.width, 3);
    EXPECT_FALSE(ParseDialogRect("1,2,3,4,5", &r));
    EXPECT_FALSE(ParseDialogRect("-1,2,3,4", &r));
    EXPECT_FALSE(ParseDialogRect("1,,3,4", &r));
}

}  // namespace
