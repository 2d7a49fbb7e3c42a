// The rules a new pass phrase for a sealed message must pass, in the order
// they are tested. Shared by every front end so that all say the same.
#pragma once

#include <string>

extern const char kMsgPassPhraseTooShort[];  // "the pass phrase must be at least 10 bytes long"
extern const char kMsgPassPhraseTooLong[];   // "the pass phrase must be at most 1024 bytes long"
extern const char kMsgPassPhraseZeroByte[];  // "the pass phrase must not contain a zero byte"
extern const char kMsgPassPhraseMismatch[];  // "the pass phrase and its confirmation differ"

// nullptr when `passPhrase` and `confirm` make an acceptable new pass
// phrase; otherwise the message of the first rule that fails.
const char* CheckNewPassPhrase(const std::string& passPhrase, const std::string& confirm);
