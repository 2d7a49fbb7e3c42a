#include "pass_phrase_hint.h"

const char kHintTooShort[] = "Too short: a pass phrase needs at least 10 bytes.";
const char kHintWeak[] = "Weak: add a few more words.";
const char kHintFair[] = "Fair: one or two more words make it strong.";
const char kHintStrong[] = "Strong: a long phrase of unrelated words.";

// Length is counted in bytes, as the sealed format's limits are: a letter
// outside ASCII counts for two or three, which matches its greater variety.
const char* PassPhraseHint(const std::string& utf8) {
    if (utf8.size() < 10) return kHintTooShort;
    if (utf8.size() < 16) return kHintWeak;
    if (utf8.size() < 24) return kHintFair;
    return kHintStrong;
}
