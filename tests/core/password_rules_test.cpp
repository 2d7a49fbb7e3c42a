// The rules a new password must pass, and the texts users see.
#include "password_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordRules, TextsAreExactlyTheOnesUsersKnow) {
    EXPECT_STREQ(kMsgPasswordTooShort, "password  must be at least 8 chars");
    EXPECT_STREQ(kMsgPasswordTooLong, "password is to long it must at most 16 chars");
    EXPECT_STREQ(kMsgPasswordMismatch, "Password & Confirm Pw not match");
    EXPECT_STREQ(kMsgInvalidPassword, "Invalid password try again");
}

TEST(PasswordRules, LengthBoundsAreEightToSixteenBytes) {
    EXPECT_EQ(CheckNewPassword("", ""), kMsgPasswordTooShort);
    EXPECT_EQ(CheckNewPassword("1234567", "1234567"), kMsgPasswordTooShort);
    EXPECT_EQ(CheckNewPassword("12345678", "12345678"), nullptr);
    EXPECT_EQ(CheckNewPassword("1234567890abcdef", "1234567890abcdef"), nullptr);
    EXPECT_EQ(CheckNewPassword("1234567890abcdefg", "1234567890abcdefg"), kMsgPasswordTooLong);
    // Bytes, not characters: eight bytes of an 8-bit code page are eight.
    EXPECT_EQ(
        CheckNewPassword("\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9", "\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9"),
        nullptr);
}

TEST(PasswordRules, LengthIsJudgedBeforeTheConfirmation) {
    EXPECT_EQ(CheckNewPassword("abcde", "vwxyz"), kMsgPasswordTooShort);
    EXPECT_EQ(CheckNewPassword("12345678901234567", "other"), kMsgPasswordTooLong);
    // The confirmation's own length is never judged, only compared.
    EXPECT_EQ(CheckNewPassword("12345678", "123"), kMsgPasswordMismatch);
}

TEST(PasswordRules, ConfirmationMustMatchExactly) {
    EXPECT_EQ(CheckNewPassword("Password", "password"), kMsgPasswordMismatch);
    EXPECT_EQ(CheckNewPassword("password", "password "), kMsgPasswordMismatch);
    EXPECT_EQ(CheckNewPassword(" password", " password"), nullptr);
}

}  // namespace
