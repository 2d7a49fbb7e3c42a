// The cryptographic primitives that sealed messages are built from, as an
// interface of ours. Each platform supplies them from its own library
// (crypto/: OpenSSL's libcrypto on Linux, CNG on Windows); the core never
// implements one itself and never sees a platform header.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kSha256Bytes = 32;
constexpr size_t kAes256KeyBytes = 32;
constexpr size_t kGcmNonceBytes = 12;
constexpr size_t kGcmTagBytes = 16;

enum class GcmOpenResult {
    kOpened,        // the tag verified; the plaintext is valid
    kNotAuthentic,  // the tag did not verify; the plaintext is wiped
    kFailed,        // the platform could not run the cipher
};

class CryptoPrimitives {
public:
    virtual ~CryptoPrimitives() = default;

    // PBKDF2 (RFC 8018) with HMAC-SHA256 as its pseudo-random function.
    // false when the platform fails.
    virtual bool DerivePbkdf2HmacSha256(const unsigned char* passPhrase, size_t passPhraseLength,
                                        const unsigned char* salt, size_t saltLength,
                                        uint32_t iterations, unsigned char* key,
                                        size_t keyLength) const = 0;

    // HMAC-SHA256 (RFC 2104) of `data` under `key`.
    virtual bool HmacSha256(const unsigned char* key, size_t keyLength, const unsigned char* data,
                            size_t dataLength, unsigned char mac[kSha256Bytes]) const = 0;

    // AES-256-GCM (NIST SP 800-38D) with a 96-bit nonce and a 128-bit tag.
    // `ciphertext` receives `length` bytes; it may be the plaintext itself.
    virtual bool SealAes256Gcm(const unsigned char key[kAes256KeyBytes],
                               const unsigned char nonce[kGcmNonceBytes], const unsigned char* aad,
                               size_t aadLength, const unsigned char* plaintext, size_t length,
                               unsigned char* ciphertext,
                               unsigned char tag[kGcmTagBytes]) const = 0;

    // The inverse; `plaintext` may be the ciphertext itself.
    virtual GcmOpenResult OpenAes256Gcm(const unsigned char key[kAes256KeyBytes],
                                        const unsigned char nonce[kGcmNonceBytes],
                                        const unsigned char* aad, size_t aadLength,
                                        const unsigned char* ciphertext, size_t length,
                                        const unsigned char tag[kGcmTagBytes],
                                        unsigned char* plaintext) const = 0;
};

// Where salts, nonces and the direction of each ±1 change come from: the
// platform's secure random source in every product; tests inject their own
// to make a sealed picture reproducible.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Fills `bytes`; false when the source fails.
    virtual bool Fill(unsigned char* bytes, size_t length) = 0;
};
