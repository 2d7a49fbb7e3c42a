// Set-up for the tests of sealed messages: reproducible randomness, a quick
// stand-in for the key derivation, and bitmaps with varied pixels.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "bytes.h"
#include "crypto_primitives.h"

// Gives the bytes first, first + 1, first + 2, ... (mod 256): the injected
// randomness of the sealed known-answer file.
class CountingRandom final : public RandomSource {
public:
    explicit CountingRandom(unsigned char first = 0) : m_next(first) {}
    bool Fill(unsigned char* bytes, size_t length) override;

private:
    unsigned char m_next;
};

// Reproducible bytes from a seed, for property tests.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed) : m_generator(seed) {}
    bool Fill(unsigned char* bytes, size_t length) override;

private:
    std::mt19937_64 m_generator;
};

// A source that fails after handing out `bytesBeforeFailing` bytes.
class FailingRandom final : public RandomSource {
public:
    explicit FailingRandom(size_t bytesBeforeFailing) : m_left(bytesBeforeFailing) {}
    bool Fill(unsigned char* bytes, size_t length) override;

private:
    size_t m_left;
};

// The platform's primitives, except that PBKDF2 runs one iteration whatever
// it is asked for: sealing costs milliseconds instead of a few tenths of a
// second, and the format stays the same in every other respect. Keeps the
// iteration counts it was asked for.
class QuickKdfCrypto final : public CryptoPrimitives {
public:
    explicit QuickKdfCrypto(const CryptoPrimitives& real) : m_real(real) {}

    bool DerivePbkdf2HmacSha256(const unsigned char* passPhrase, size_t passPhraseLength,
                                const unsigned char* salt, size_t saltLength, uint32_t iterations,
                                unsigned char* key, size_t keyLength) const override;
    bool HmacSha256(const unsigned char* key, size_t keyLength, const unsigned char* data,
                    size_t dataLength, unsigned char mac[kSha256Bytes]) const override;
    bool SealAes256Gcm(const unsigned char key[kAes256KeyBytes],
                       const unsigned char nonce[kGcmNonceBytes], const unsigned char* aad,
                       size_t aadLength, const unsigned char* plaintext, size_t length,
                       unsigned char* ciphertext, unsigned char tag[kGcmTagBytes]) const override;
    GcmOpenResult OpenAes256Gcm(const unsigned char key[kAes256KeyBytes],
                                const unsigned char nonce[kGcmNonceBytes], const unsigned char* aad,
                                size_t aadLength, const unsigned char* ciphertext, size_t length,
                                const unsigned char tag[kGcmTagBytes],
                                unsigned char* plaintext) const override;

    const std::vector<uint32_t>& IterationsAskedFor() const { return m_iterations; }

private:
    const CryptoPrimitives& m_real;
    mutable std::vector<uint32_t> m_iterations;
};

// A complete bitmap of `bitsPerPixel` (24 or 32) bits whose pixel bytes
// (alpha included) are random from `seed`; the row padding stays zero.
Bytes PictureBitmap(int32_t width, int32_t height, uint16_t bitsPerPixel, uint32_t seed);
