// The strength hint under a new pass phrase counts UTF-8 bytes, as the
// sealed format's limits do.
#include "pass_phrase_hint.h"

#include <gtest/gtest.h>

TEST(PassPhraseHint, FollowsTheLengthInBytes) {
    EXPECT_STREQ(PassPhraseHint(""), kHintTooShort);
    EXPECT_STREQ(PassPhraseHint("nine bytes"), kHintWeak);  // 10 bytes: the least accepted
    EXPECT_STREQ(PassPhraseHint("nine byte"), kHintTooShort);
    // Five Cyrillic letters are ten bytes in UTF-8.
    EXPECT_STREQ(PassPhraseHint("\xD0\x96\xD0\x96\xD0\x96\xD0\x96\xD0\x96"), kHintWeak);
    EXPECT_STREQ(PassPhraseHint("sixteen bytes ok"), kHintFair);
    EXPECT_STREQ(PassPhraseHint("lantern over the harbour"), kHintStrong);
}
