// The cipher under any key of 1 to 72 bytes, any initial vector and any
// buffer: decryption inverts encryption in every mode, in place equals out
// of place, an unknown mode value is ECB, and key bytes past the 56th do
// not count. Input: key length byte, key, 8 bytes of initial vector, 4 bytes
// of an unknown mode value, then the data.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "fuzz_support.h"

MORVANE_FUZZ_DROP_MESSAGES

namespace {

constexpr uint32_t kMaxKeyLength = 72;
constexpr uint32_t kUsedKeyLength = 56;

using Bytes = std::vector<unsigned char>;
using BufferOperation = void (CBlowfish::*)(const unsigned char*, unsigned char*, uint32_t,
                                            int) const;

// A length of 0 or one that is not a multiple of 8 is refused with an
// exception and the output is left alone.
void CheckRefused(const CBlowfish& cipher, BufferOperation operation, const Bytes& input) {
    Bytes output(input.size() + 1, 0xEE);
    bool thrown = false;
    try {
        (cipher.*operation)(input.data(), output.data(), uint32_t(input.size()), CBlowfish::ECB);
    } catch (const std::invalid_argument& error) {
        thrown = std::strcmp(error.what(), "Incorrect buffer length") == 0;
    }
    FUZZ_CHECK(thrown, "a bad buffer length was not refused with \"Incorrect buffer length\"");
    for (unsigned char byte : output) {
        FUZZ_CHECK(byte == 0xEE, "a refused buffer operation wrote its output");
    }
}

Bytes Run(const CBlowfish& cipher, BufferOperation operation, const Bytes& input, int mode) {
    fuzz::ExactBuffer output(input.data(), input.size());
    (cipher.*operation)(input.data(), output.data(), uint32_t(input.size()), mode);
    // Same again in place.
    fuzz::ExactBuffer inPlace(input.data(), input.size());
    (cipher.*operation)(inPlace.data(), inPlace.data(), uint32_t(input.size()), mode);
    FUZZ_CHECK(std::memcmp(inPlace.data(), output.data(), input.size()) == 0,
               "in place differs from out of place");
    return Bytes(output.data(), output.data() + input.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint32_t keyLength = 1 + fuzz::TakeInteger<uint8_t>(data, size) % kMaxKeyLength;
    if (size < keyLength) {
        return 0;
    }
    const Bytes key(data, data + keyLength);
    data += keyLength;
    size -= keyLength;
    const BLOCK64 initialVector{fuzz::TakeInteger<uint32_t>(data, size),
                                fuzz::TakeInteger<uint32_t>(data, size)};
    int unknownMode = fuzz::TakeInteger<int32_t>(data, size);
    if (unknownMode == CBlowfish::CBC || unknownMode == CBlowfish::CFB) {
        unknownMode += 2;
    }
    const Bytes all(data, data + size);

    const fuzz::ExactBuffer exactKey(key.data(), key.size());
    const CBlowfish cipher(exactKey.data(), keyLength, initialVector);

    if (all.size() % 8 != 0 || all.empty()) {
        CheckRefused(cipher, &CBlowfish::EncryptBuffer, all);
        CheckRefused(cipher, &CBlowfish::DecryptBuffer, all);
    }
    const Bytes plain(all.begin(), all.begin() + all.size() / 8 * 8);
    if (plain.empty()) {
        return 0;
    }

    const int modes[] = {CBlowfish::ECB, CBlowfish::CBC, CBlowfish::CFB, unknownMode};
    Bytes ecb;
    for (int mode : modes) {
        const Bytes encrypted = Run(cipher, &CBlowfish::EncryptBuffer, plain, mode);
        const Bytes decrypted = Run(cipher, &CBlowfish::DecryptBuffer, encrypted, mode);
        FUZZ_CHECK(decrypted == plain, "decryption does not invert encryption");
        if (mode == CBlowfish::ECB) {
            ecb = encrypted;
        } else if (mode == unknownMode) {
            FUZZ_CHECK(encrypted == ecb, "an unknown mode value differs from ECB");
        }
    }

    if (keyLength > kUsedKeyLength) {
        const CBlowfish cut(key.data(), kUsedKeyLength, initialVector);
        FUZZ_CHECK(Run(cut, &CBlowfish::EncryptBuffer, plain, CBlowfish::ECB) == ecb,
                   "key bytes past the 56th changed the cipher");
    }
    return 0;
}
