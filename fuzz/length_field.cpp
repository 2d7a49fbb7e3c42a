// Reads and writes a length field at any position, inside, across or outside
// an arbitrary buffer. Input: 4 bytes of position (any signed 32-bit value),
// 4 bytes of count, then the buffer.
//
// A field that does not lie wholly inside the buffer is refused (-1) and
// nothing is read or written: a negative position is as much outside the
// buffer as one past its end.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"

MORVANE_FUZZ_DROP_MESSAGES

namespace {

void CheckRead(const fuzz::ExactBuffer& image, int32_t position) {
    const int32_t result = ReadLengthField(image.data(), image.length(), position);
    const int64_t length = image.length();
    if (position < 0 || length <= int64_t(position) + 32) {
        FUZZ_CHECK(result == -1, "a length field outside the buffer was read");
        return;
    }
    const uint32_t count = fuzz::ModelLengthField(image.data(), image.size(), position);
    if (count == 0 || uint64_t(count) > uint64_t(length)) {
        FUZZ_CHECK(result == -1, "an impossible count was accepted");
    } else {
        FUZZ_CHECK(result == int32_t(count), "the count read differs from the field");
    }
}

void CheckWrite(const uint8_t* data, size_t size, int32_t position, uint32_t count) {
    fuzz::ExactBuffer image(data, size);
    const int32_t result = WriteLengthField(image.data(), image.length(), position, count);
    const int64_t length = image.length();
    const bool fits = position >= 0 && int64_t(position) + 32 <= length;
    if (!fits) {
        FUZZ_CHECK(result == -1, "a length field outside the buffer was written");
        FUZZ_CHECK(size == 0 || std::memcmp(image.data(), data, size) == 0,
                   "a refused write changed the buffer");
        return;
    }
    FUZZ_CHECK(result == 1, "a length field that fits was refused");
    for (size_t i = 0; i < size; ++i) {
        const bool inField = int64_t(i) >= position && int64_t(i) < int64_t(position) + 32;
        const unsigned changed = image.data()[i] ^ data[i];
        FUZZ_CHECK(inField ? (changed & 0xFEu) == 0 : changed == 0,
                   "writing a length field changed more than its 32 LSBs");
    }
    FUZZ_CHECK(fuzz::ModelLengthField(image.data(), image.size(), position) == count,
               "the written field does not hold the count");
    CheckRead(image, position);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const int32_t position = fuzz::TakeInteger<int32_t>(data, size);
    const uint32_t count = fuzz::TakeInteger<uint32_t>(data, size);
    if (size > INT32_MAX) {
        return 0;
    }
    const fuzz::ExactBuffer image(data, size);
    CheckRead(image, position);
    FUZZ_CHECK(size == 0 || std::memcmp(image.data(), data, size) == 0,
               "reading changed the buffer");
    CheckWrite(data, size, position, count);
    return 0;
}
