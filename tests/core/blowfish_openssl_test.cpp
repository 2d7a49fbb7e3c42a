// The cipher against OpenSSL's Blowfish as an independent oracle. OpenSSL
// reads and writes blocks big-endian like CBlowfish, and its initial
// vector is 8 bytes in the same order (left = bytes 0..3). Its CBC and CFB
// calls carry the chain in the caller's ivec; ours restart from the initial
// vector on every call, so each comparison hands OpenSSL a fresh copy.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <gtest/gtest.h>
#include <openssl/blowfish.h>

#include "blowfish.h"
#include "blowfish_vectors.h"
#include "test_support.h"

namespace {

struct Oracle {
    explicit Oracle(const Bytes& key) {
        BF_set_key(&schedule, static_cast<int>(key.size()), key.data());
    }
    BF_KEY schedule;
};

Bytes IvBytes(const BLOCK64& iv) {
    Bytes bytes(8);
    UnpackBlock(iv, bytes.data());
    return bytes;
}

Bytes OpensslEcb(const Oracle& oracle, const Bytes& input, int direction) {
    Bytes output(input.size());
    for (size_t i = 0; i < input.size(); i += 8) {
        BF_ecb_encrypt(input.data() + i, output.data() + i, &oracle.schedule, direction);
    }
    return output;
}

Bytes OpensslCbc(const Oracle& oracle, const Bytes& input, const BLOCK64& iv, int direction) {
    Bytes output(input.size());
    Bytes chain = IvBytes(iv);
    BF_cbc_encrypt(input.data(), output.data(), static_cast<long>(input.size()), &oracle.schedule,
                   chain.data(), direction);
    return output;
}

Bytes OpensslCfb(const Oracle& oracle, const Bytes& input, const BLOCK64& iv, int direction) {
    Bytes output(input.size());
    Bytes chain = IvBytes(iv);
    int used = 0;
    BF_cfb64_encrypt(input.data(), output.data(), static_cast<long>(input.size()), &oracle.schedule,
                     chain.data(), &used, direction);
    return output;
}

Bytes Ours(const CBlowfish& cipher, const Bytes& input, int mode, bool encrypt) {
    Bytes output(input.size());
    const auto length = static_cast<uint32_t>(input.size());
    if (encrypt) {
        cipher.EncryptBuffer(input.data(), output.data(), length, mode);
    } else {
        cipher.DecryptBuffer(input.data(), output.data(), length, mode);
    }
    return output;
}

TEST(BlowfishOracle, PublishedVectorsAgreeWithOpenssl) {
    // Guards the vector table itself: a mistyped vector would fail here.
    for (const auto& vector : kEricYoungEcbVectors) {
        const Oracle oracle(FromHex(vector.key));
        EXPECT_EQ(ToHex(OpensslEcb(oracle, FromHex(vector.plain), BF_ENCRYPT)), vector.cipher);
    }
    const Bytes fullKey = FromHex(kVariableKey);
    for (size_t length = 1; length <= 24; ++length) {
        const Oracle oracle(Bytes(fullKey.begin(), fullKey.begin() + length));
        EXPECT_EQ(ToHex(OpensslEcb(oracle, FromHex(kVariableKeyPlain), BF_ENCRYPT)),
                  kVariableKeyCiphers[length - 1]);
    }
}

TEST(BlowfishOracle, EveryModeMatchesOpensslForRandomKeysAndData) {
    std::mt19937 random(PropertySeed());
    for (int round = 0; round < 150; ++round) {
        // OpenSSL uses up to 72 key bytes; ours stops at 56, so compare there.
        const Bytes key = RandomBytes(1 + random() % 56, random());
        const BLOCK64 iv = {static_cast<uint32_t>(random()), static_cast<uint32_t>(random())};
        const Bytes plain = RandomBytes(8 * (1 + random() % 33), random());
        SCOPED_TRACE(testing::Message() << "round " << round << " key " << ToHex(key));

        const CBlowfish cipher(key.data(), static_cast<uint32_t>(key.size()), iv);
        const Oracle oracle(key);

        const Bytes ecb = OpensslEcb(oracle, plain, BF_ENCRYPT);
        EXPECT_EQ(Ours(cipher, plain, CBlowfish::ECB, true), ecb);
        EXPECT_EQ(Ours(cipher, ecb, CBlowfish::ECB, false), plain);

        const Bytes cbc = OpensslCbc(oracle, plain, iv, BF_ENCRYPT);
        EXPECT_EQ(Ours(cipher, plain, CBlowfish::CBC, true), cbc);
        EXPECT_EQ(Ours(cipher, cbc, CBlowfish::CBC, false),
                  OpensslCbc(oracle, cbc, iv, BF_DECRYPT));

        const Bytes cfb = OpensslCfb(oracle, plain, iv, BF_ENCRYPT);
        EXPECT_EQ(Ours(cipher, plain, CBlowfish::CFB, true), cfb);
        EXPECT_EQ(Ours(cipher, cfb, CBlowfish::CFB, false),
                  OpensslCfb(oracle, cfb, iv, BF_DECRYPT));
    }
}

TEST(BlowfishOracle, LongKeysMatchOpensslWithTheirFirst56Bytes) {
    const Bytes key72 = RandomBytes(72, 99);
    const Bytes plain = RandomBytes(32, 98);
    const Oracle oracle(Bytes(key72.begin(), key72.begin() + 56));
    const CBlowfish cipher(key72.data(), 72, BLOCK64{0, 0});
    EXPECT_EQ(Ours(cipher, plain, CBlowfish::ECB, true), OpensslEcb(oracle, plain, BF_ENCRYPT));
}

}  // namespace
