// Hides an arbitrary token and message in an arbitrary buffer, as the hide
// command does, and checks what the write may touch and what reads back.
// Input (libFuzzer's FuzzedDataProvider): token, message, buffer length, and
// the bytes that fill the buffer (repeated when they are fewer).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "image_layout.h"

MORVANE_FUZZ_DROP_MESSAGES

namespace {

constexpr size_t kMaxTokenLength = 40;  // longer than any token the system makes
constexpr size_t kMaxMessageLength = 3000;
constexpr uint32_t kMaxImageLength = 32 * 1024;
constexpr size_t kLongestToken = 16;
constexpr int64_t kMargin = 1000;

std::vector<uint8_t> FillImage(uint32_t length, const std::vector<uint8_t>& pattern) {
    std::vector<uint8_t> image(length, 0x5A);
    if (!pattern.empty()) {
        for (uint32_t i = 0; i < length; ++i) {
            image[i] = pattern[i % pattern.size()];
        }
    }
    return image;
}

// Every byte a hide changed: only its LSB, and only where one of the two
// records lives; never the bitmap headers (0..67) nor the gap 284..287.
void CheckTouchedBytes(const std::vector<uint8_t>& before, const fuzz::ExactBuffer& after,
                       size_t tokenLength, size_t messageLength) {
    const uint64_t tokenCount = fuzz::StoredLength(tokenLength);
    const uint64_t messageCount = fuzz::StoredLength(messageLength);
    for (size_t i = 0; i < before.size(); ++i) {
        const unsigned changed = after.data()[i] ^ before[i];
        if (changed == 0) {
            continue;
        }
        FUZZ_CHECK((changed & 0xFEu) == 0, "a hide changed bits 1..7 of a byte");
        FUZZ_CHECK(i >= 68, "a hide changed the bitmap headers (bytes 0..67)");
        FUZZ_CHECK(i < 284 || i > 287, "a hide changed bytes 284..287");
        FUZZ_CHECK(fuzz::IsRecordByte(int64_t(i), kPasswordRecordOffset, tokenCount) ||
                       fuzz::IsRecordByte(int64_t(i), kMessageRecordOffset, messageCount),
                   "a hide changed a byte outside both records");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string token = input.ConsumeRandomLengthString(kMaxTokenLength);
    const std::string message = input.ConsumeRandomLengthString(kMaxMessageLength);
    const uint32_t length = input.ConsumeIntegralInRange<uint32_t>(0, kMaxImageLength);
    const std::vector<uint8_t> before = FillImage(length, input.ConsumeRemainingBytes<uint8_t>());

    fuzz::ExactBuffer image(before.data(), before.size());
    const bool hidden = HideMessage(image.data(), image.length(), token, message);
    CheckTouchedBytes(before, image, token.size(), message.size());

    // With a token the system can make, the outcome is fixed by the sizes.
    if (!token.empty() && token.size() <= kLongestToken) {
        const int64_t needed = 8 * int64_t(std::max(fuzz::StoredLength(token.size()),
                                                    fuzz::StoredLength(message.size()))) +
                               kMargin;
        const bool fits = !message.empty() && int64_t(length) >= needed;
        FUZZ_CHECK(hidden == fits, "a hide succeeded or failed against the image size");
    }
    if (!hidden) {
        return 0;
    }

    FUZZ_CHECK(ReadPasswordRecord(image.data(), image.length()) == fuzz::ExpectedReadBack(token),
               "the token does not read back after a hide");
    FUZZ_CHECK(ReadMessageRecord(image.data(), image.length()) == fuzz::ExpectedReadBack(message),
               "the message does not read back after a hide");

    // Hiding the same again changes nothing.
    fuzz::ExactBuffer again(image.data(), image.size());
    FUZZ_CHECK(HideMessage(again.data(), again.length(), token, message),
               "a second identical hide failed");
    FUZZ_CHECK(length == 0 || std::memcmp(again.data(), image.data(), length) == 0,
               "a second identical hide changed the image");
    return 0;
}
