// The plain strength hint under a new pass phrase: a word on its length,
// which is what makes a pass phrase hard to guess. Portable, for the native
// tests.
#pragma once

#include <string>

extern const char kHintTooShort[];  // below the 10 bytes a pass phrase needs
extern const char kHintWeak[];      // 10 to 15 bytes
extern const char kHintFair[];      // 16 to 23 bytes
extern const char kHintStrong[];    // 24 bytes or more

// The hint for a pass phrase of `utf8` (its UTF-8 bytes).
const char* PassPhraseHint(const std::string& utf8);
