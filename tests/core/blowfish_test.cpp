// The cipher: published known answers, key schedule rules, buffer-length
// checks, chaining modes and the decrypt-inverts-encrypt property.
#include "blowfish.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <stdexcept>

#include "blowfish_vectors.h"
#include "test_support.h"

namespace {

constexpr BLOCK64 kZeroVector = {0, 0};
constexpr int kAllModes[] = {CBlowfish::ECB, CBlowfish::CBC, CBlowfish::CFB};

CBlowfish MakeCipher(const Bytes& key, const BLOCK64& iv = kZeroVector) {
    return CBlowfish(key.data(), static_cast<uint32_t>(key.size()), iv);
}

Bytes Encrypt(const CBlowfish& cipher, const Bytes& input, int mode) {
    Bytes output(input.size());
    cipher.EncryptBuffer(input.data(), output.data(), static_cast<uint32_t>(input.size()), mode);
    return output;
}

Bytes Decrypt(const CBlowfish& cipher, const Bytes& input, int mode) {
    Bytes output(input.size());
    cipher.DecryptBuffer(input.data(), output.data(), static_cast<uint32_t>(input.size()), mode);
    return output;
}

Bytes Concat(const Bytes& a, const Bytes& b) {
    Bytes joined = a;
    joined.insert(joined.end(), b.begin(), b.end());
    return joined;
}

Bytes RepeatKey(const Bytes& key, size_t length) {
    Bytes repeated;
    while (repeated.size() < length) {
        repeated.push_back(key[repeated.size() % key.size()]);
    }
    return repeated;
}

// --- Known answers --------------------------------------------------------

TEST(BlowfishKnownAnswers, EricYoungEcbVectors) {
    for (const auto& vector : kEricYoungEcbVectors) {
        SCOPED_TRACE(vector.key);
        const CBlowfish cipher = MakeCipher(FromHex(vector.key));
        const Bytes cipherText = Encrypt(cipher, FromHex(vector.plain), CBlowfish::ECB);
        EXPECT_EQ(ToHex(cipherText), vector.cipher);
        EXPECT_EQ(ToHex(Decrypt(cipher, cipherText, CBlowfish::ECB)), vector.plain);
    }
}

TEST(BlowfishKnownAnswers, VariableKeyLengthVectors) {
    const Bytes fullKey = FromHex(kVariableKey);
    for (size_t length = 1; length <= 24; ++length) {
        SCOPED_TRACE(length);
        const CBlowfish cipher = MakeCipher(Bytes(fullKey.begin(), fullKey.begin() + length));
        EXPECT_EQ(ToHex(Encrypt(cipher, FromHex(kVariableKeyPlain), CBlowfish::ECB)),
                  kVariableKeyCiphers[length - 1]);
    }
}

TEST(BlowfishKnownAnswers, BlockOperationsUseBigEndianHalves) {
    // First vector: all-zero key and block. The block form and the byte form
    // must agree with left = bytes 0..3 and right = bytes 4..7, big-endian.
    const CBlowfish cipher = MakeCipher(Bytes(8, 0));
    BLOCK64 block = {0, 0};
    cipher.EncryptBlock(block);
    EXPECT_EQ(block.left, 0x4EF99745u);
    EXPECT_EQ(block.right, 0x6198DD78u);
    cipher.DecryptBlock(block);
    EXPECT_EQ(block.left, 0u);
    EXPECT_EQ(block.right, 0u);

    const Bytes bytes = FromHex("0123456789ABCDEF");
    BLOCK64 packed;
    PackBlock(bytes.data(), packed);
    EXPECT_EQ(packed.left, 0x01234567u);
    EXPECT_EQ(packed.right, 0x89ABCDEFu);
    Bytes unpacked(8);
    UnpackBlock(packed, unpacked.data());
    EXPECT_EQ(unpacked, bytes);
}

// --- Key schedule -----------------------------------------------------------

TEST(BlowfishKey, EmptyKeyIsRefused) {
    const unsigned char key[1] = {0x42};
    try {
        CBlowfish cipher(key, 0, kZeroVector);
        FAIL() << "a key of length 0 was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Incorrect key length");
    }
}

TEST(BlowfishKey, KeyBytesRunCyclicallyAcrossWords) {
    // The key is taken as one endless cycle of its bytes, so a key and any
    // whole repetition of it (up to 56 bytes) build the same schedule. A
    // position reset at each 32-bit word would break this for lengths that
    // do not divide 4, such as 1, 3 and 5.
    const Bytes plain = FromHex("0011223344556677");
    for (const Bytes& key : {Bytes{0xA7}, Bytes{1, 2, 3}, Bytes{0xF0, 0xE1, 0xD2, 0xC3, 0xB4}}) {
        SCOPED_TRACE(ToHex(key));
        const Bytes expected = Encrypt(MakeCipher(key), plain, CBlowfish::ECB);
        for (size_t copies = 2; copies * key.size() <= 56; ++copies) {
            const Bytes repeated = RepeatKey(key, copies * key.size());
            EXPECT_EQ(Encrypt(MakeCipher(repeated), plain, CBlowfish::ECB), expected);
        }
    }
    // The one-byte key k acts as kkkk in every word.
    EXPECT_EQ(Encrypt(MakeCipher(Bytes{0xA7}), plain, CBlowfish::ECB),
              Encrypt(MakeCipher(Bytes{0xA7, 0xA7, 0xA7, 0xA7}), plain, CBlowfish::ECB));
}

TEST(BlowfishKey, BytesBeyondTheFiftySixthAreIgnored) {
    const Bytes key72 = RandomBytes(72, 7);
    const Bytes key56(key72.begin(), key72.begin() + 56);
    const Bytes key57(key72.begin(), key72.begin() + 57);
    const Bytes key55(key72.begin(), key72.begin() + 55);
    const Bytes plain = RandomBytes(64, 8);
    const Bytes expected = Encrypt(MakeCipher(key56), plain, CBlowfish::ECB);
    EXPECT_EQ(Encrypt(MakeCipher(key57), plain, CBlowfish::ECB), expected);
    EXPECT_EQ(Encrypt(MakeCipher(key72), plain, CBlowfish::ECB), expected);
    // ...while the 56th byte itself still counts.
    EXPECT_NE(Encrypt(MakeCipher(key55), plain, CBlowfish::ECB), expected);
    Bytes changed56 = key56;
    changed56[55] ^= 1;
    EXPECT_NE(Encrypt(MakeCipher(changed56), plain, CBlowfish::ECB), expected);
}

// --- Buffer operations ------------------------------------------------------

TEST(BlowfishBuffer, LengthsThatAreNotWholeBlocksThrowAndWriteNothing) {
    const CBlowfish cipher = MakeCipher(Bytes{1, 2, 3, 4, 5, 6, 7, 8});
    const Bytes input = RandomBytes(16, 3);
    for (uint32_t length : {0u, 4u, 12u, 1u, 7u, 0xFFFFFFFFu}) {
        for (int mode : kAllModes) {
            SCOPED_TRACE(testing::Message() << "length " << length << " mode " << mode);
            Bytes output(16, 0xEE);
            try {
                cipher.EncryptBuffer(input.data(), output.data(), length, mode);
                ADD_FAILURE() << "EncryptBuffer accepted the length";
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Incorrect buffer length");
            }
            try {
                cipher.DecryptBuffer(input.data(), output.data(), length, mode);
                ADD_FAILURE() << "DecryptBuffer accepted the length";
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Incorrect buffer length");
            }
            EXPECT_EQ(output, Bytes(16, 0xEE));
        }
    }
}

TEST(BlowfishBuffer, ProcessesExactlyLengthBytes) {
    const CBlowfish cipher = MakeCipher(Bytes{9, 8, 7});
    const Bytes input = RandomBytes(24, 4);
    for (int mode : kAllModes) {
        Bytes output(24, 0xEE);
        cipher.EncryptBuffer(input.data(), output.data(), 8, mode);
        EXPECT_NE(Bytes(output.begin(), output.begin() + 8), Bytes(8, 0xEE));
        EXPECT_EQ(Bytes(output.begin() + 8, output.end()), Bytes(16, 0xEE)) << "mode " << mode;
    }
}

TEST(BlowfishBuffer, UnknownModesBehaveAsEcb) {
    const CBlowfish cipher = MakeCipher(Bytes{'m', 'o', 'd', 'e'}, BLOCK64{0x11, 0x22});
    const Bytes plain = RandomBytes(40, 5);
    const Bytes ecb = Encrypt(cipher, plain, CBlowfish::ECB);
    for (int mode : {3, -1, 4, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(Encrypt(cipher, plain, mode), ecb);
        EXPECT_EQ(Decrypt(cipher, ecb, mode), plain);
    }
}

TEST(BlowfishBuffer, InPlaceEqualsSeparateOutput) {
    const CBlowfish cipher = MakeCipher(Bytes{'k', 'e', 'y'}, BLOCK64{0xDEADBEEF, 0x01234567});
    const Bytes plain = RandomBytes(64, 6);
    for (int mode : kAllModes) {
        SCOPED_TRACE(mode);
        const Bytes separate = Encrypt(cipher, plain, mode);
        Bytes inPlace = plain;
        cipher.EncryptBuffer(inPlace.data(), inPlace.data(), 64, mode);
        EXPECT_EQ(inPlace, separate);
        cipher.DecryptBuffer(inPlace.data(), inPlace.data(), 64, mode);
        EXPECT_EQ(inPlace, plain);
    }
}

// --- Chaining ---------------------------------------------------------------

TEST(BlowfishChaining, EachCallRestartsFromTheInitialVector) {
    const CBlowfish cipher = MakeCipher(Bytes{'c', 'h', 'a', 'i', 'n'}, BLOCK64{0xA5A5A5A5, 7});
    const Bytes block = RandomBytes(8, 9);
    const Bytes twoBlocks = Concat(block, block);
    for (int mode : {int(CBlowfish::CBC), int(CBlowfish::CFB)}) {
        SCOPED_TRACE(mode);
        const Bytes once = Encrypt(cipher, block, mode);
        // Two separate 8-byte calls give the same bytes: no chain carries over.
        EXPECT_EQ(Encrypt(cipher, block, mode), once);
        // One 16-byte call chains the second block on the first.
        const Bytes joined = Encrypt(cipher, twoBlocks, mode);
        EXPECT_EQ(Bytes(joined.begin(), joined.begin() + 8), once);
        EXPECT_NE(Bytes(joined.begin() + 8, joined.end()), once);
        // Decryption restarts the same way.
        EXPECT_EQ(Decrypt(cipher, once, mode), block);
        EXPECT_EQ(Decrypt(cipher, joined, mode), twoBlocks);
    }
    // ECB has no chain: equal blocks give equal cipher blocks.
    const Bytes ecb = Encrypt(cipher, twoBlocks, CBlowfish::ECB);
    EXPECT_EQ(Bytes(ecb.begin(), ecb.begin() + 8), Bytes(ecb.begin() + 8, ecb.end()));
}

TEST(BlowfishChaining, ZeroVectorFirstBlocksRelateToEcb) {
    const CBlowfish cipher = MakeCipher(Bytes{'z', 'e', 'r', 'o'});
    const Bytes plain = RandomBytes(8, 10);
    // CBC with a zero chain encrypts the first block exactly as ECB.
    EXPECT_EQ(Encrypt(cipher, plain, CBlowfish::CBC), Encrypt(cipher, plain, CBlowfish::ECB));
    // CFB's first block is the plain block XOR E(0, 0).
    const Bytes keystream = Encrypt(cipher, Bytes(8, 0), CBlowfish::ECB);
    Bytes expected(8);
    for (int i = 0; i < 8; ++i) {
        expected[i] = plain[i] ^ keystream[i];
    }
    EXPECT_EQ(Encrypt(cipher, plain, CBlowfish::CFB), expected);
}

TEST(BlowfishChaining, InitialVectorMatters) {
    const Bytes key = {'i', 'v'};
    const Bytes plain = RandomBytes(16, 11);
    const CBlowfish zero = MakeCipher(key);
    const CBlowfish other = MakeCipher(key, BLOCK64{0, 1});
    EXPECT_EQ(Encrypt(zero, plain, CBlowfish::ECB), Encrypt(other, plain, CBlowfish::ECB));
    EXPECT_NE(Encrypt(zero, plain, CBlowfish::CBC), Encrypt(other, plain, CBlowfish::CBC));
    EXPECT_NE(Encrypt(zero, plain, CBlowfish::CFB), Encrypt(other, plain, CBlowfish::CFB));
}

// --- Property: decryption inverts encryption --------------------------------

TEST(BlowfishProperty, DecryptInvertsEncryptInEveryMode) {
    std::mt19937 random(PropertySeed());
    for (int round = 0; round < 200; ++round) {
        const size_t keyLength = 1 + random() % 72;
        const Bytes key = RandomBytes(keyLength, random());
        const BLOCK64 iv = {static_cast<uint32_t>(random()), static_cast<uint32_t>(random())};
        const CBlowfish cipher = MakeCipher(key, iv);
        const Bytes plain = RandomBytes(8 * (1 + random() % 40), random());
        const int mode = static_cast<int>(random() % 5) - 1;  // -1..3: ECB, CBC, CFB and others
        SCOPED_TRACE(testing::Message()
                     << "round " << round << " key " << ToHex(key) << " mode " << mode);
        const Bytes cipherText = Encrypt(cipher, plain, mode);
        EXPECT_EQ(Decrypt(cipher, cipherText, mode), plain);

        BLOCK64 block = {static_cast<uint32_t>(random()), static_cast<uint32_t>(random())};
        const BLOCK64 original = block;
        cipher.EncryptBlock(block);
        cipher.DecryptBlock(block);
        EXPECT_EQ(block.left, original.left);
        EXPECT_EQ(block.right, original.right);
    }
}

}  // namespace
