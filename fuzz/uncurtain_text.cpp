// Reads a record at any data offset the format allows (32 to 944) from an
// arbitrary buffer. Input: 2 bytes choosing the offset, then the buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"

MORVANE_FUZZ_DROP_MESSAGES

namespace {

constexpr int32_t kLowestOffset = 32;
constexpr int32_t kHighestOffset = 944;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint16_t choice = fuzz::TakeInteger<uint16_t>(data, size);
    if (size > INT32_MAX) {
        return 0;
    }
    const int32_t offset = kLowestOffset + choice % (kHighestOffset - kLowestOffset + 1);
    const fuzz::ExactBuffer image(data, size);

    const std::string text = UncurtainText(image.data(), image.length(), offset);
    fuzz::CheckReadText(text, image.data(), size, offset);

    FUZZ_CHECK(size == 0 || std::memcmp(image.data(), data, size) == 0,
               "reading changed the buffer");
    return 0;
}
