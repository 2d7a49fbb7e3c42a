// Writes the sealed known-answer files into a folder and prints the
// intermediate values a second implementation can check itself against:
//   make_sealed_kat FOLDER
// The files change only with the format; tests/data holds the current ones.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bytes.h"
#include "platform_crypto.h"
#include "sealed_format.h"
#include "sealed_kat.h"
#include "sealed_message.h"
#include "sealed_placement.h"
#include "sealed_support.h"

namespace {

bool WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

std::string Hex(const unsigned char* bytes, size_t length) {
    return ToHex(Bytes(bytes, bytes + length));
}

void PrintKeys(const Bytes& cover) {
    // The randomness 00 01 02 ...: salt 00..0F, work factor field 10 11.
    const CryptoPrimitives& crypto = PlatformCrypto();
    unsigned char salt[16], master[32], key[32];
    for (unsigned i = 0; i < 16; ++i) {
        salt[i] = static_cast<unsigned char>(i);
    }
    const uint32_t iterations = sealed::kMinIterations + sealed::kIterationStep * 0x1110;
    const std::string pass = kSealedKatPassPhrase;
    crypto.DerivePbkdf2HmacSha256(reinterpret_cast<const unsigned char*>(pass.data()), pass.size(),
                                  salt, 16, iterations, master, 32);
    std::printf("iterations       %u\nmaster key       %s\n", iterations, Hex(master, 32).c_str());
    const char* labels[] = {sealed::kEncryptionLabel, sealed::kPlacementLabel,
                            sealed::kHeaderMaskLabel};
    for (const char* label : labels) {
        crypto.HmacSha256(master, 32, reinterpret_cast<const unsigned char*>(label),
                          std::strlen(label), key);
        std::printf("%-16s %s\n", label + 17, Hex(key, 32).c_str());
    }
    const uint32_t samples = kSealedKatWidth * kSealedKatHeight * 3;
    std::vector<uint32_t> fixed;
    FixedSamplePositions(crypto, samples, fixed);
    std::printf("samples          %u\nfixed positions ", samples);
    for (const uint32_t position : fixed) {
        std::printf(" %u", position);
    }
    crypto.HmacSha256(master, 32, reinterpret_cast<const unsigned char*>(sealed::kPlacementLabel),
                      std::strlen(sealed::kPlacementLabel), key);
    SealedStream stream(crypto, key);
    KeyedSamplePositions keyed(stream, samples, fixed);
    std::printf("\nfirst 40 keyed  ");
    for (int i = 0; i < 40; ++i) {
        uint32_t sample = 0;
        keyed.Next(sample);
        std::printf(" %u", sample);
    }
    std::printf("\ncover bytes      %zu\n", cover.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sealed_kat FOLDER\n");
        return 1;
    }
    const std::string folder = argv[1];
    const Bytes cover = PictureBitmap(kSealedKatWidth, kSealedKatHeight, 24, kSealedKatSeed);
    Bytes sealedFile = cover;
    CountingRandom random;
    CarrierVerdict carrier;
    const SealStatus status = SealMessageInBitmap(
        sealedFile.data(), sealedFile.size(), kSealedKatMessage, kSealedKatPassPhrase,
        SealServices{PlatformCrypto(), random, SealProgress()}, carrier);
    if (status != SealStatus::kSealed || !WriteFile(folder + "/sealed-kat-cover.bmp", cover) ||
        !WriteFile(folder + "/sealed-kat.bmp", sealedFile)) {
        std::fprintf(stderr, "make_sealed_kat: cannot seal or write into %s\n", folder.c_str());
        return 1;
    }
    PrintKeys(cover);
    return 0;
}
