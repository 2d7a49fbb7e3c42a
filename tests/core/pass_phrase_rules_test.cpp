// The rules a new pass phrase must pass.
#include "pass_phrase_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(PassPhraseRules, TenTo1024BytesWithoutZeroAndConfirmed) {
    const std::string ten(10, 'a'), most(1024, 'b');
    EXPECT_EQ(CheckNewPassPhrase(std::string(9, 'a'), std::string(9, 'a')), kMsgPassPhraseTooShort);
    EXPECT_EQ(CheckNewPassPhrase(ten, ten), nullptr);
    EXPECT_EQ(CheckNewPassPhrase(most, most), nullptr);
    EXPECT_EQ(CheckNewPassPhrase(most + "b", most + "b"), kMsgPassPhraseTooLong);
    const std::string zero(
        "0123\0"
        "56789",
        10);
    EXPECT_EQ(CheckNewPassPhrase(zero, zero), kMsgPassPhraseZeroByte);
    // Length first, then the confirmation, which must match byte for byte.
    EXPECT_EQ(CheckNewPassPhrase("short", "other"), kMsgPassPhraseTooShort);
    EXPECT_EQ(CheckNewPassPhrase(ten, ten + " "), kMsgPassPhraseMismatch);
    EXPECT_EQ(CheckNewPassPhrase("Pass phrase", "pass phrase"), kMsgPassPhraseMismatch);
}

}  // namespace
