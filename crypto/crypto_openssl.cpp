// The core's cryptographic interface on Linux: OpenSSL's libcrypto.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/opensslv.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

#include "platform_crypto.h"

namespace {

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

bool FitsInt(size_t length) { return length <= static_cast<size_t>(INT_MAX); }

// The common start of both directions: AES-256-GCM, a 12-byte nonce, the key,
// and the associated data.
bool StartGcm(EVP_CIPHER_CTX* context, bool encrypt, const unsigned char* key,
              const unsigned char* nonce, const unsigned char* aad, size_t aadLength) {
    if (!FitsInt(aadLength) ||
        EVP_CipherInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt) != 1 ||
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kGcmNonceBytes),
                            nullptr) != 1 ||
        EVP_CipherInit_ex(context, nullptr, nullptr, key, nonce, encrypt) != 1) {
        return false;
    }
    int ignored = 0;
    return aadLength == 0 ||
           EVP_CipherUpdate(context, nullptr, &ignored, aad, static_cast<int>(aadLength)) == 1;
}

class OpenSslCrypto final : public CryptoPrimitives {
public:
    bool DerivePbkdf2HmacSha256(const unsigned char* passPhrase, size_t passPhraseLength,
                                const unsigned char* salt, size_t saltLength, uint32_t iterations,
                                unsigned char* key, size_t keyLength) const override {
        if (!FitsInt(passPhraseLength) || !FitsInt(saltLength) || !FitsInt(keyLength) ||
            iterations == 0 || iterations > static_cast<uint32_t>(INT_MAX)) {
            return false;
        }
        return PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(passPhrase),
                                 static_cast<int>(passPhraseLength), salt,
                                 static_cast<int>(saltLength), static_cast<int>(iterations),
                                 EVP_sha256(), static_cast<int>(keyLength), key) == 1;
    }

    bool HmacSha256(const unsigned char* key, size_t keyLength, const unsigned char* data,
                    size_t dataLength, unsigned char mac[kSha256Bytes]) const override {
        if (!FitsInt(keyLength)) {
            return false;
        }
        unsigned int macLength = 0;
        // HMAC() with a null key pointer would use a static default; an empty
        // key must still be the empty key.
        static const unsigned char kNoKey = 0;
        return HMAC(EVP_sha256(), keyLength == 0 ? &kNoKey : key, static_cast<int>(keyLength), data,
                    dataLength, mac, &macLength) != nullptr &&
               macLength == kSha256Bytes;
    }

    bool SealAes256Gcm(const unsigned char key[kAes256KeyBytes],
                       const unsigned char nonce[kGcmNonceBytes], const unsigned char* aad,
                       size_t aadLength, const unsigned char* plaintext, size_t length,
                       unsigned char* ciphertext, unsigned char tag[kGcmTagBytes]) const override {
        CipherContext context(EVP_CIPHER_CTX_new());
        if (!context || !FitsInt(length) ||
            !StartGcm(context.get(), true, key, nonce, aad, aadLength)) {
            return false;
        }
        int written = 0;
        if (length > 0 && EVP_EncryptUpdate(context.get(), ciphertext, &written, plaintext,
                                            static_cast<int>(length)) != 1) {
            return false;
        }
        int tail = 0;
        return EVP_EncryptFinal_ex(context.get(), ciphertext + written, &tail) == 1 &&
               EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG,
                                   static_cast<int>(kGcmTagBytes), tag) == 1;
    }

    GcmOpenResult OpenAes256Gcm(const unsigned char key[kAes256KeyBytes],
                                const unsigned char nonce[kGcmNonceBytes], const unsigned char* aad,
                                size_t aadLength, const unsigned char* ciphertext, size_t length,
                                const unsigned char tag[kGcmTagBytes],
                                unsigned char* plaintext) const override {
        CipherContext context(EVP_CIPHER_CTX_new());
        if (!context || !FitsInt(length) ||
            !StartGcm(context.get(), false, key, nonce, aad, aadLength)) {
            return GcmOpenResult::kFailed;
        }
        int written = 0;
        if (length > 0 && EVP_DecryptUpdate(context.get(), plaintext, &written, ciphertext,
                                            static_cast<int>(length)) != 1) {
            return GcmOpenResult::kFailed;
        }
        unsigned char expected[kGcmTagBytes];
        for (size_t i = 0; i < kGcmTagBytes; ++i) {
            expected[i] = tag[i];
        }
        if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kGcmTagBytes),
                                expected) != 1) {
            return GcmOpenResult::kFailed;
        }
        int tail = 0;
        if (EVP_DecryptFinal_ex(context.get(), plaintext + written, &tail) != 1) {
            // Nothing of an unauthenticated plaintext may leave here.
            if (length > 0) {
                OPENSSL_cleanse(plaintext, length);
            }
            return GcmOpenResult::kNotAuthentic;
        }
        return GcmOpenResult::kOpened;
    }
};

class OpenSslRandom final : public RandomSource {
public:
    bool Fill(unsigned char* bytes, size_t length) override {
        while (length > 0) {
            const int part = length > 1u << 20 ? 1 << 20 : static_cast<int>(length);
            if (RAND_bytes(bytes, part) != 1) {
                return false;
            }
            bytes += part;
            length -= static_cast<size_t>(part);
        }
        return true;
    }
};

}  // namespace

const CryptoPrimitives& PlatformCrypto() {
    static const OpenSslCrypto crypto;
    return crypto;
}

RandomSource& PlatformRandom() {
    static OpenSslRandom random;
    return random;
}

const char* PlatformCryptoName() { return OPENSSL_VERSION_TEXT; }
