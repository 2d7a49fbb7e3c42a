#include "pass_phrase_rules.h"

#include "sealed_format.h"

const char kMsgPassPhraseTooShort[] = "the pass phrase must be at least 10 bytes long";
const char kMsgPassPhraseTooLong[] = "the pass phrase must be at most 1024 bytes long";
const char kMsgPassPhraseZeroByte[] = "the pass phrase must not contain a zero byte";
const char kMsgPassPhraseMismatch[] = "the pass phrase and its confirmation differ";

const char* CheckNewPassPhrase(const std::string& passPhrase, const std::string& confirm) {
    if (passPhrase.size() < sealed::kMinPassPhraseBytes) {
        return kMsgPassPhraseTooShort;
    }
    if (passPhrase.size() > sealed::kMaxPassPhraseBytes) {
        return kMsgPassPhraseTooLong;
    }
    // The format takes any byte, but no window could type this pass phrase
    // again.
    if (passPhrase.find('\0') != std::string::npos) {
        return kMsgPassPhraseZeroByte;
    }
    if (passPhrase != confirm) {
        return kMsgPassPhraseMismatch;
    }
    return nullptr;
}
