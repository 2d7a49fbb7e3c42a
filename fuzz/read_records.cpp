// Reads both records of an arbitrary image, as the reveal command does with
// any file a user opens. The input is the whole image file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "image_layout.h"

MORVANE_FUZZ_DROP_MESSAGES

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) {
        return 0;
    }
    const fuzz::ExactBuffer image(data, size);

    const std::string token = ReadPasswordRecord(image.data(), image.length());
    fuzz::CheckReadText(token, image.data(), size, kPasswordRecordOffset);

    const std::string message = ReadMessageRecord(image.data(), image.length());
    fuzz::CheckReadText(message, image.data(), size, kMessageRecordOffset);

    // A token read back is only ever compared; any typed text must be safe.
    MatchPasswordToken(message, token);

    FUZZ_CHECK(size == 0 || std::memcmp(image.data(), data, size) == 0,
               "reading changed the image");
    return 0;
}
