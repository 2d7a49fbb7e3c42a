// Published known answers for the platform's cryptographic primitives, run
// against whichever backend this build links: OpenSSL natively, CNG in the
// Windows build under Wine.
#include <gtest/gtest.h>

#include <string>

#include "bytes.h"
#include "platform_crypto.h"

namespace {

const unsigned char* Data(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

Bytes Pbkdf2(const std::string& passPhrase, const std::string& salt, uint32_t iterations,
             size_t length) {
    Bytes key(length);
    EXPECT_TRUE(PlatformCrypto().DerivePbkdf2HmacSha256(Data(passPhrase), passPhrase.size(),
                                                        Data(salt), salt.size(), iterations,
                                                        key.data(), key.size()));
    return key;
}

// RFC 7914 (scrypt), section 11: the test vectors for PBKDF2-HMAC-SHA256.
TEST(CryptoVectors, Pbkdf2HmacSha256FromRfc7914) {
    EXPECT_EQ(ToHex(Pbkdf2("passwd", "salt", 1, 64)),
              "55AC046E56E3089FEC1691C22544B605F94185216DDE0465E68B9D57C20DACBC"
              "49CA9CCCF179B645991664B39D77EF317C71B845B1E30BD509112041D3A19783");
    EXPECT_EQ(ToHex(Pbkdf2("Password", "NaCl", 80000, 64)),
              "4DDCD8F60B98BE21830CEE5EF22701F9641A4418D04C0414AEFF08876B34AB56"
              "A1D425A1225833549ADB841B51C9B3176A272BDEBBA1D078478F62B397F33C8D");
}

// RFC 4231, test cases 1 and 2.
TEST(CryptoVectors, HmacSha256FromRfc4231) {
    unsigned char mac[kSha256Bytes];
    const Bytes key(20, 0x0b);
    const std::string hiThere = "Hi There";
    ASSERT_TRUE(
        PlatformCrypto().HmacSha256(key.data(), key.size(), Data(hiThere), hiThere.size(), mac));
    EXPECT_EQ(ToHex(Bytes(mac, mac + sizeof mac)),
              "B0344C61D8DB38535CA8AFCEAF0BF12B881DC200C9833DA726E9376C2E32CFF7");
    const std::string jefe = "Jefe", question = "what do ya want for nothing?";
    ASSERT_TRUE(
        PlatformCrypto().HmacSha256(Data(jefe), jefe.size(), Data(question), question.size(), mac));
    EXPECT_EQ(ToHex(Bytes(mac, mac + sizeof mac)),
              "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843");
}

struct GcmCase {
    const char* name;
    const char* key;
    const char* nonce;
    const char* plaintext;
    const char* aad;
    const char* ciphertext;
    const char* tag;
};

// D. McGrew and J. Viega, "The Galois/Counter Mode of Operation (GCM)",
// revised 2005, appendix B: the AES-256 test cases 13 to 16.
const GcmCase kGcmCases[] = {
    {"test case 13", "0000000000000000000000000000000000000000000000000000000000000000",
     "000000000000000000000000", "", "", "", "530F8AFBC74536B9A963B4F1C4CB738B"},
    {"test case 14", "0000000000000000000000000000000000000000000000000000000000000000",
     "000000000000000000000000", "00000000000000000000000000000000", "",
     "CEA7403D4D606B6E074EC5D3BAF39D18", "D0D1C8A799996BF0265B98B5D48AB919"},
    {"test case 15", "FEFFE9928665731C6D6A8F9467308308FEFFE9928665731C6D6A8F9467308308",
     "CAFEBABEFACEDBADDECAF888",
     "D9313225F88406E5A55909C5AFF5269A86A7A9531534F7DA2E4C303D8A318A72"
     "1C3C0C95956809532FCF0E2449A6B525B16AEDF5AA0DE657BA637B391AAFD255",
     "",
     "522DC1F099567D07F47F37A32A84427D643A8CDCBFE5C0C97598A2BD2555D1AA"
     "8CB08E48590DBB3DA7B08B1056828838C5F61E6393BA7A0ABCC9F662898015AD",
     "B094DAC5D93471BDEC1A502270E3CC6C"},
    {"test case 16", "FEFFE9928665731C6D6A8F9467308308FEFFE9928665731C6D6A8F9467308308",
     "CAFEBABEFACEDBADDECAF888",
     "D9313225F88406E5A55909C5AFF5269A86A7A9531534F7DA2E4C303D8A318A72"
     "1C3C0C95956809532FCF0E2449A6B525B16AEDF5AA0DE657BA637B39",
     "FEEDFACEDEADBEEFFEEDFACEDEADBEEFABADDAD2",
     "522DC1F099567D07F47F37A32A84427D643A8CDCBFE5C0C97598A2BD2555D1AA"
     "8CB08E48590DBB3DA7B08B1056828838C5F61E6393BA7A0ABCC9F662",
     "76FC6ECE0F4E1768CDDF8853BB2D551B"},
};

TEST(CryptoVectors, Aes256GcmSealsAndOpensTheSpecificationsCases) {
    for (const GcmCase& c : kGcmCases) {
        SCOPED_TRACE(c.name);
        const Bytes key = FromHex(c.key), nonce = FromHex(c.nonce), aad = FromHex(c.aad);
        const Bytes plaintext = FromHex(c.plaintext);
        Bytes ciphertext(plaintext.size() + 1), tag(kGcmTagBytes);
        ASSERT_TRUE(PlatformCrypto().SealAes256Gcm(key.data(), nonce.data(), aad.data(), aad.size(),
                                                   plaintext.data(), plaintext.size(),
                                                   ciphertext.data(), tag.data()));
        ciphertext.pop_back();
        EXPECT_EQ(ToHex(ciphertext), c.ciphertext);
        EXPECT_EQ(ToHex(tag), c.tag);

        Bytes opened(plaintext.size() + 1);
        EXPECT_EQ(PlatformCrypto().OpenAes256Gcm(key.data(), nonce.data(), aad.data(), aad.size(),
                                                 ciphertext.data(), ciphertext.size(), tag.data(),
                                                 opened.data()),
                  GcmOpenResult::kOpened);
        opened.pop_back();
        EXPECT_EQ(opened, plaintext);
    }
}

TEST(CryptoVectors, Aes256GcmRefusesAnyChangeAndWipesWhatItDecrypted) {
    const GcmCase& c = kGcmCases[3];
    const Bytes key = FromHex(c.key), nonce = FromHex(c.nonce), aad = FromHex(c.aad);
    const Bytes ciphertext = FromHex(c.ciphertext), tag = FromHex(c.tag);
    // One flipped bit in each input the tag covers.
    for (int part = 0; part < 5; ++part) {
        Bytes k = key, n = nonce, a = aad, x = ciphertext, t = tag;
        Bytes* changed[] = {&k, &n, &a, &x, &t};
        (*changed[part])[part] ^= 0x10;
        Bytes opened(ciphertext.size(), 0xAA);
        EXPECT_EQ(PlatformCrypto().OpenAes256Gcm(k.data(), n.data(), a.data(), a.size(), x.data(),
                                                 x.size(), t.data(), opened.data()),
                  GcmOpenResult::kNotAuthentic)
            << "part " << part;
        EXPECT_EQ(opened, Bytes(ciphertext.size(), 0)) << "part " << part;
    }
}

TEST(CryptoVectors, RandomSourceFillsEveryByte) {
    // Two draws of 64 bytes agree, or either stays all zero, with
    // probability 2^-511 for a working source.
    Bytes first(64, 0), second(64, 0);
    ASSERT_TRUE(PlatformRandom().Fill(first.data(), first.size()));
    ASSERT_TRUE(PlatformRandom().Fill(second.data(), second.size()));
    EXPECT_NE(first, second);
    EXPECT_NE(first, Bytes(64, 0));
}

}  // namespace
