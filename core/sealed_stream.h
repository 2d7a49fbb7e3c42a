// A keyed stream of pseudo-random numbers for choosing sample positions:
// the AES-256-GCM keystream of the platform (see sealed_format.h), read as
// 32-bit little-endian words, and whole numbers drawn from it without bias.
#pragma once

#include <cstdint>
#include <vector>

#include "crypto_primitives.h"

class SealedStream {
public:
    // Keeps a copy of `key`; `crypto` must outlive the stream.
    SealedStream(const CryptoPrimitives& crypto, const unsigned char key[kAes256KeyBytes]);
    ~SealedStream();
    SealedStream(const SealedStream&) = delete;
    SealedStream& operator=(const SealedStream&) = delete;

    // The next word. false only when the platform's cipher fails.
    bool NextWord(uint32_t& word);

    // A whole number in [0, bound) for bound >= 1, every value equally
    // likely: Lemire's multiply-and-reject method on 32-bit words.
    bool Uniform(uint32_t bound, uint32_t& value);

private:
    bool Refill();

    const CryptoPrimitives& m_crypto;
    unsigned char m_key[kAes256KeyBytes];
    std::vector<unsigned char> m_chunk;
    size_t m_used;
    uint64_t m_nextChunk = 0;
};
