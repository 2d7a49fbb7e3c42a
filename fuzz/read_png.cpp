// Reads an arbitrary file as a PNG picture, as seal, unseal and info do with
// any file a user names; what reads is written and read back unchanged. The
// input is the whole file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "png_codec.h"

MORVANE_FUZZ_DROP_MESSAGES

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::ExactBuffer file(data, size);
    Picture picture;
    const PngResult result = ReadPng(file.data(), file.size(), picture);
    if (!result.Ok()) {
        FUZZ_CHECK(!result.message.empty(), "a refusal without a message");
        FUZZ_CHECK(picture.samples.empty() && picture.width == 0, "a refused picture handed out");
        return 0;
    }
    FUZZ_CHECK(picture.samples.size() == picture.RowBytes() * picture.height,
               "samples of another size than the header's");

    // Large pictures are rare among the inputs and slow to encode; the round
    // trip is checked on the others.
    if (picture.samples.size() > (1u << 20)) {
        return 0;
    }
    std::vector<unsigned char> written;
    const PngResult write = WritePng(picture, written);
    FUZZ_CHECK(write.Ok(), "a picture that was read cannot be written");
    Picture again;
    FUZZ_CHECK(ReadPng(written.data(), written.size(), again).Ok(), "the written file does not read");
    FUZZ_CHECK(again.samples == picture.samples, "the samples changed on the way");
    FUZZ_CHECK(again.chunks == picture.chunks, "the kept chunks changed on the way");
    return 0;
}
