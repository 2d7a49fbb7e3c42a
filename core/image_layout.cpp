#include "image_layout.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "curtain.h"
#include "record_size.h"

const char kPasswordPad[] = "50739164";

namespace {

// Only the first 8 password bytes enter the token.
constexpr size_t kPasswordBytesInToken = 8;
// A password record of n data bytes reaches byte 8n + 155; the message
// record's length field starts at 288, so a longer token would overwrite it.
constexpr size_t kMaxTokenLength = 16;
static_assert(SmallestImageForRecord(kMaxTokenLength) == kSmallestHidingImage,
              "the smallest image that hides anything is the one the token's record needs");
// The data bits of n bytes lie in the 8n + 56 bytes from the data offset on.
constexpr int64_t kRecordSpanExtra = 56;

}  // namespace

std::string MakePasswordToken(const std::string& password) {
    try {
        return password.substr(0, kPasswordBytesInToken) + kPasswordPad;
    } catch (const std::exception&) {
        // Out of memory: the empty token, which HideMessage refuses and
        // which never matches a stored token.
        return std::string();
    }
}

bool HideMessage(unsigned char* imageBuffer, int32_t length, const std::string& token,
                 const std::string& message) {
    try {
        return HideMessage(imageBuffer, length, token, std::string(message));
    } catch (const std::exception&) {
        return false;  // copying the message ran out of memory; nothing was written
    }
}

bool HideMessage(unsigned char* imageBuffer, int32_t length, const std::string& token,
                 std::string&& message) {
    return HideMessage(imageBuffer, length, length, token, std::move(message));
}

bool HideMessage(unsigned char* head, int32_t held, int32_t length, const std::string& token,
                 std::string&& message) {
    if (token.size() > kMaxTokenLength) {
        return false;  // would overlap the message record; MakePasswordToken never gives one
    }
    if (!message.empty() &&
        int64_t{held} < std::min<int64_t>(HiddenRecordsEnd(message.size()), length)) {
        return false;  // the caller holds too little: refused before anything is written
    }
    try {
        if (CurtainText(head, held, length, kPasswordRecordOffset, token) != 1) {
            return false;
        }
        // CurtainText encrypts in its own copy of the text: hand it this one.
        return CurtainText(head, held, length, kMessageRecordOffset, std::move(message)) == 1;
    } catch (const std::exception&) {
        return false;  // copying the token for the codec ran out of memory
    }
}

std::string ReadPasswordRecord(const unsigned char* imageBuffer, int32_t length) {
    return UncurtainText(imageBuffer, length, kPasswordRecordOffset);
}

std::string ReadMessageRecord(const unsigned char* imageBuffer, int32_t length) {
    return UncurtainText(imageBuffer, length, kMessageRecordOffset);
}

std::string ReadPasswordRecord(const unsigned char* head, int32_t held, int32_t length) {
    return UncurtainText(head, held, length, kPasswordRecordOffset);
}

std::string ReadMessageRecord(const unsigned char* head, int32_t held, int32_t length) {
    return UncurtainText(head, held, length, kMessageRecordOffset);
}

int64_t HiddenRecordsEnd(uint64_t messageLength) {
    return kMessageRecordOffset + 8 * static_cast<int64_t>(StoredRecordLength(messageLength)) +
           kRecordSpanExtra;
}

int64_t StoredMessageEnd(const unsigned char* head, int32_t held, int32_t length) {
    return RecordEnd(head, held, length, kMessageRecordOffset);
}

bool MatchPasswordToken(const std::string& typed, const std::string& token) {
    // Compare without building the typed token, so nothing here can fail.
    const size_t used = typed.size() < kPasswordBytesInToken ? typed.size() : kPasswordBytesInToken;
    const size_t padLength = sizeof kPasswordPad - 1;
    return token.size() == used + padLength && token.compare(0, used, typed, 0, used) == 0 &&
           token.compare(used, padLength, kPasswordPad) == 0;
}

int32_t MessageCapacity(int32_t length) {
    if (length < kSmallestHidingImage) {
        return 0;
    }
    // The largest n, a multiple of 8, with SmallestImageForRecord(n) <= length.
    return static_cast<int32_t>((length - kRecordSizeMargin) / 8 / 8 * 8);
}

int64_t SmallestImageForMessage(uint64_t messageLength) {
    const int64_t needed = SmallestImageForRecord(StoredRecordLength(messageLength));
    return needed < kSmallestHidingImage ? kSmallestHidingImage : needed;
}
