// The core's cryptographic interface on Windows: Cryptography API: Next
// Generation (bcrypt.dll), which Windows has had since Vista.
#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

#include <climits>
#include <vector>

#include "platform_crypto.h"

namespace {

bool Succeeded(NTSTATUS status) { return status >= 0; }

// STATUS_AUTH_TAG_MISMATCH from ntstatus.h, which cannot be included beside
// windows.h without redefinitions.
constexpr NTSTATUS kStatusAuthTagMismatch = static_cast<NTSTATUS>(0xC000A002L);

bool FitsUlong(size_t length) { return length <= static_cast<size_t>(ULONG_MAX); }

// bcrypt's parameters are not const-qualified, though the inputs are only read.
PUCHAR In(const unsigned char* bytes) { return const_cast<PUCHAR>(bytes); }

void Wipe(unsigned char* bytes, size_t length) {
    volatile unsigned char* p = bytes;
    for (size_t i = 0; i < length; ++i) {
        p[i] = 0;
    }
}

// The byte count a provider wants for one of its objects (a hash, a key).
bool ObjectLength(BCRYPT_ALG_HANDLE algorithm, ULONG& length) {
    ULONG written = 0;
    return Succeeded(BCryptGetProperty(algorithm, BCRYPT_OBJECT_LENGTH,
                                       reinterpret_cast<PUCHAR>(&length), sizeof length, &written,
                                       0));
}

class SymmetricKey {
public:
    SymmetricKey(BCRYPT_ALG_HANDLE algorithm, const unsigned char* secret, ULONG secretLength) {
        ULONG objectLength = 0;
        if (!ObjectLength(algorithm, objectLength)) {
            return;
        }
        m_object.resize(objectLength);
        if (!Succeeded(BCryptGenerateSymmetricKey(algorithm, &m_key, m_object.data(), objectLength,
                                                  In(secret), secretLength, 0))) {
            m_key = nullptr;
        }
    }
    ~SymmetricKey() {
        if (m_key != nullptr) {
            BCryptDestroyKey(m_key);
        }
        Wipe(m_object.data(), m_object.size());
    }
    SymmetricKey(const SymmetricKey&) = delete;
    SymmetricKey& operator=(const SymmetricKey&) = delete;

    BCRYPT_KEY_HANDLE Handle() const { return m_key; }

private:
    BCRYPT_KEY_HANDLE m_key = nullptr;
    std::vector<UCHAR> m_object;
};

class CngCrypto final : public CryptoPrimitives {
public:
    CngCrypto() {
        if (!Succeeded(BCryptOpenAlgorithmProvider(&m_hmacSha256, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                   BCRYPT_ALG_HANDLE_HMAC_FLAG))) {
            m_hmacSha256 = nullptr;
        }
        if (!Succeeded(BCryptOpenAlgorithmProvider(&m_aesGcm, BCRYPT_AES_ALGORITHM, nullptr, 0))) {
            m_aesGcm = nullptr;
        } else if (!Succeeded(BCryptSetProperty(
                       m_aesGcm, BCRYPT_CHAINING_MODE,
                       reinterpret_cast<PUCHAR>(const_cast<wchar_t*>(BCRYPT_CHAIN_MODE_GCM)),
                       sizeof BCRYPT_CHAIN_MODE_GCM, 0))) {
            BCryptCloseAlgorithmProvider(m_aesGcm, 0);
            m_aesGcm = nullptr;
        }
    }
    ~CngCrypto() override {
        if (m_hmacSha256 != nullptr) {
            BCryptCloseAlgorithmProvider(m_hmacSha256, 0);
        }
        if (m_aesGcm != nullptr) {
            BCryptCloseAlgorithmProvider(m_aesGcm, 0);
        }
    }
    CngCrypto(const CngCrypto&) = delete;
    CngCrypto& operator=(const CngCrypto&) = delete;

    bool DerivePbkdf2HmacSha256(const unsigned char* passPhrase, size_t passPhraseLength,
                                const unsigned char* salt, size_t saltLength, uint32_t iterations,
                                unsigned char* key, size_t keyLength) const override {
        if (m_hmacSha256 == nullptr || !FitsUlong(passPhraseLength) || !FitsUlong(saltLength) ||
            !FitsUlong(keyLength) || iterations == 0) {
            return false;
        }
        return Succeeded(BCryptDeriveKeyPBKDF2(
            m_hmacSha256, In(passPhrase), static_cast<ULONG>(passPhraseLength), In(salt),
            static_cast<ULONG>(saltLength), iterations, key, static_cast<ULONG>(keyLength), 0));
    }

    bool HmacSha256(const unsigned char* key, size_t keyLength, const unsigned char* data,
                    size_t dataLength, unsigned char mac[kSha256Bytes]) const override {
        ULONG objectLength = 0;
        if (m_hmacSha256 == nullptr || !FitsUlong(keyLength) || !FitsUlong(dataLength) ||
            !ObjectLength(m_hmacSha256, objectLength)) {
            return false;
        }
        std::vector<UCHAR> object(objectLength);
        BCRYPT_HASH_HANDLE hash = nullptr;
        if (!Succeeded(BCryptCreateHash(m_hmacSha256, &hash, object.data(), objectLength, In(key),
                                        static_cast<ULONG>(keyLength), 0))) {
            return false;
        }
        const bool ok =
            Succeeded(BCryptHashData(hash, In(data), static_cast<ULONG>(dataLength), 0)) &&
            Succeeded(BCryptFinishHash(hash, mac, kSha256Bytes, 0));
        BCryptDestroyHash(hash);
        Wipe(object.data(), object.size());
        return ok;
    }

    bool SealAes256Gcm(const unsigned char key[kAes256KeyBytes],
                       const unsigned char nonce[kGcmNonceBytes], const unsigned char* aad,
                       size_t aadLength, const unsigned char* plaintext, size_t length,
                       unsigned char* ciphertext, unsigned char tag[kGcmTagBytes]) const override {
        if (m_aesGcm == nullptr || !FitsUlong(aadLength) || !FitsUlong(length)) {
            return false;
        }
        SymmetricKey aesKey(m_aesGcm, key, kAes256KeyBytes);
        if (aesKey.Handle() == nullptr) {
            return false;
        }
        BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
        Describe(info, nonce, aad, aadLength, tag);
        ULONG written = 0;
        return Succeeded(BCryptEncrypt(aesKey.Handle(), In(plaintext), static_cast<ULONG>(length),
                                       &info, nullptr, 0, ciphertext, static_cast<ULONG>(length),
                                       &written, 0)) &&
               written == length;
    }

    GcmOpenResult OpenAes256Gcm(const unsigned char key[kAes256KeyBytes],
                                const unsigned char nonce[kGcmNonceBytes], const unsigned char* aad,
                                size_t aadLength, const unsigned char* ciphertext, size_t length,
                                const unsigned char tag[kGcmTagBytes],
                                unsigned char* plaintext) const override {
        if (m_aesGcm == nullptr || !FitsUlong(aadLength) || !FitsUlong(length)) {
            return GcmOpenResult::kFailed;
        }
        SymmetricKey aesKey(m_aesGcm, key, kAes256KeyBytes);
        if (aesKey.Handle() == nullptr) {
            return GcmOpenResult::kFailed;
        }
        BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO info;
        Describe(info, nonce, aad, aadLength, In(tag));
        ULONG written = 0;
        const NTSTATUS status =
            BCryptDecrypt(aesKey.Handle(), In(ciphertext), static_cast<ULONG>(length), &info,
                          nullptr, 0, plaintext, static_cast<ULONG>(length), &written, 0);
        if (status == kStatusAuthTagMismatch) {
            Wipe(plaintext, length);
            return GcmOpenResult::kNotAuthentic;
        }
        if (!Succeeded(status) || written != length) {
            Wipe(plaintext, length);
            return GcmOpenResult::kFailed;
        }
        return GcmOpenResult::kOpened;
    }

private:
    static void Describe(BCRYPT_AUTHENTICATED_CIPHER_MODE_INFO& info, const unsigned char* nonce,
                         const unsigned char* aad, size_t aadLength, unsigned char* tag) {
        BCRYPT_INIT_AUTH_MODE_INFO(info);
        info.pbNonce = In(nonce);
        info.cbNonce = kGcmNonceBytes;
        info.pbAuthData = aadLength == 0 ? nullptr : In(aad);
        info.cbAuthData = static_cast<ULONG>(aadLength);
        info.pbTag = tag;
        info.cbTag = kGcmTagBytes;
    }

    BCRYPT_ALG_HANDLE m_hmacSha256 = nullptr;
    BCRYPT_ALG_HANDLE m_aesGcm = nullptr;
};

class CngRandom final : public RandomSource {
public:
    bool Fill(unsigned char* bytes, size_t length) override {
        while (length > 0) {
            const ULONG part = length > (1u << 20) ? (1u << 20) : static_cast<ULONG>(length);
            if (!Succeeded(
                    BCryptGenRandom(nullptr, bytes, part, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
                return false;
            }
            bytes += part;
            length -= part;
        }
        return true;
    }
};

}  // namespace

const CryptoPrimitives& PlatformCrypto() {
    static const CngCrypto crypto;
    return crypto;
}

RandomSource& PlatformRandom() {
    static CngRandom random;
    return random;
}

const char* PlatformCryptoName() { return "CNG (bcrypt.dll)"; }
