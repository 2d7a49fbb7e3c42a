// CBlowfish against OpenSSL's Blowfish (its low-level BF_* interface, the
// baseline for throughput): ECB on 1 MiB in both directions, and the key
// schedule. Same key, same data.
#define OPENSSL_SUPPRESS_DEPRECATED  // BF_* is deprecated in OpenSSL 3; it is the baseline here
#include <benchmark/benchmark.h>
#include <openssl/blowfish.h>

#include <cstdint>

#include "blowfish.h"
#include "bytes.h"
#include "curtain.h"
#include "paired_timing.h"

namespace {

constexpr size_t kBufferBytes = 1 << 20;
constexpr int kSchedulesPerRun = 64;

const unsigned char* CurtainKeyBytes() {
    return reinterpret_cast<const unsigned char*>(kCurtainKey);
}

struct CipherPair {
    CipherPair() : ours(CurtainKeyBytes(), kCurtainKeyLength, BLOCK64{0, 0}) {
        BF_set_key(&openssl, static_cast<int>(kCurtainKeyLength), CurtainKeyBytes());
    }
    CBlowfish ours;
    BF_KEY openssl;
};

void OpensslEcb(const BF_KEY& key, const Bytes& input, Bytes& output, int direction) {
    for (size_t i = 0; i < input.size(); i += 8) {
        BF_ecb_encrypt(input.data() + i, output.data() + i, &key, direction);
    }
}

void EcbAgainstOpenssl(benchmark::State& state, bool encrypt) {
    const CipherPair ciphers;
    const Bytes input = RandomBytes(kBufferBytes, 1);
    Bytes oursOut(kBufferBytes), opensslOut(kBufferBytes);
    const auto length = static_cast<uint32_t>(kBufferBytes);
    const int direction = encrypt ? BF_ENCRYPT : BF_DECRYPT;

    const auto baseline = [&] { OpensslEcb(ciphers.openssl, input, opensslOut, direction); };
    const auto ours = [&] {
        if (encrypt) {
            ciphers.ours.EncryptBuffer(input.data(), oursOut.data(), length, CBlowfish::ECB);
        } else {
            ciphers.ours.DecryptBuffer(input.data(), oursOut.data(), length, CBlowfish::ECB);
        }
    };
    baseline();
    ours();
    if (oursOut != opensslOut) {
        state.SkipWithError("CBlowfish and OpenSSL disagree");
        return;
    }
    RunPaired(state, baseline, ours, kBufferBytes);
}

void BM_EcbEncrypt1MiB_vs_OpenSSL(benchmark::State& state) { EcbAgainstOpenssl(state, true); }
void BM_EcbDecrypt1MiB_vs_OpenSSL(benchmark::State& state) { EcbAgainstOpenssl(state, false); }

// One run builds kSchedulesPerRun key schedules, so that a run lasts long
// enough to be timed well.
void BM_KeySchedule_vs_OpenSSL(benchmark::State& state) {
    const auto baseline = [] {
        for (int i = 0; i < kSchedulesPerRun; ++i) {
            BF_KEY key;
            BF_set_key(&key, static_cast<int>(kCurtainKeyLength), CurtainKeyBytes());
            benchmark::DoNotOptimize(key);
        }
    };
    const auto ours = [] {
        for (int i = 0; i < kSchedulesPerRun; ++i) {
            CBlowfish cipher(CurtainKeyBytes(), kCurtainKeyLength, BLOCK64{0, 0});
            benchmark::DoNotOptimize(cipher);
        }
    };
    RunPaired(state, baseline, ours, 0);
}

}  // namespace

BENCHMARK(BM_EcbEncrypt1MiB_vs_OpenSSL)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EcbDecrypt1MiB_vs_OpenSSL)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeySchedule_vs_OpenSSL)->UseManualTime()->Unit(benchmark::kMicrosecond);
