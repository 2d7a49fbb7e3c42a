#include "sealed_stream.h"

#include "sealed_format.h"

SealedStream::SealedStream(const CryptoPrimitives& crypto, const unsigned char key[kAes256KeyBytes])
    : m_crypto(crypto), m_chunk(sealed::kStreamChunkBytes), m_used(sealed::kStreamChunkBytes) {
    for (size_t i = 0; i < kAes256KeyBytes; ++i) {
        m_key[i] = key[i];
    }
}

SealedStream::~SealedStream() {
    volatile unsigned char* key = m_key;
    for (size_t i = 0; i < kAes256KeyBytes; ++i) {
        key[i] = 0;
    }
}

bool SealedStream::Refill() {
    // Block c is the encryption of zeros under nonce c (96-bit big-endian):
    // the ciphertext is the keystream itself.
    unsigned char nonce[kGcmNonceBytes] = {};
    for (size_t i = 0; i < 8; ++i) {
        nonce[kGcmNonceBytes - 1 - i] = static_cast<unsigned char>(m_nextChunk >> (8 * i));
    }
    for (unsigned char& byte : m_chunk) {
        byte = 0;
    }
    unsigned char tag[kGcmTagBytes];
    if (!m_crypto.SealAes256Gcm(m_key, nonce, nullptr, 0, m_chunk.data(), m_chunk.size(),
                                m_chunk.data(), tag)) {
        return false;
    }
    ++m_nextChunk;
    m_used = 0;
    return true;
}

bool SealedStream::NextWord(uint32_t& word) {
    if (m_used + 4 > m_chunk.size() && !Refill()) {
        return false;
    }
    const unsigned char* p = m_chunk.data() + m_used;
    word = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    m_used += 4;
    return true;
}

bool SealedStream::Uniform(uint32_t bound, uint32_t& value) {
    // x * bound / 2^32 is uniform once the products whose low half falls
    // below 2^32 mod bound are rejected (D. Lemire, "Fast random integer
    // generation in an interval", 2019).
    uint32_t word = 0;
    if (!NextWord(word)) {
        return false;
    }
    uint64_t product = static_cast<uint64_t>(word) * bound;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < bound) {
        const uint32_t threshold = static_cast<uint32_t>(0u - bound) % bound;
        while (low < threshold) {
            if (!NextWord(word)) {
                return false;
            }
            product = static_cast<uint64_t>(word) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    value = static_cast<uint32_t>(product >> 32);
    return true;
}
