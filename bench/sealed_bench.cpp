// Sealed messages: the key derivation at the least work factor (what one
// guess at a pass phrase costs an attacker, and what a user waits), and
// sealing and unsealing a 640 x 480 picture apart from it (the derivation
// replaced by one PBKDF2 iteration).
#include <benchmark/benchmark.h>

#include <string>

#include "platform_crypto.h"
#include "sealed_format.h"
#include "sealed_message.h"
#include "sealed_support.h"

namespace {

const std::string kPassPhrase = "a bench pass phrase";

void BM_KeyDerivation(benchmark::State& state) {
    const unsigned char salt[sealed::kSaltBytes] = {1, 2, 3};
    unsigned char key[kAes256KeyBytes];
    for (auto _ : state) {
        const bool ok = PlatformCrypto().DerivePbkdf2HmacSha256(
            reinterpret_cast<const unsigned char*>(kPassPhrase.data()), kPassPhrase.size(), salt,
            sizeof salt, sealed::kMinIterations, key, sizeof key);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(key);
    }
    state.counters["iterations_per_second"] = benchmark::Counter(
        static_cast<double>(sealed::kMinIterations) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void BM_SealWithoutKeyDerivation(benchmark::State& state) {
    const Bytes cover = PictureBitmap(640, 480, 24, 1);
    const std::string message(static_cast<size_t>(state.range(0)), 'm');
    const QuickKdfCrypto crypto(PlatformCrypto());
    Bytes file;
    for (auto _ : state) {
        state.PauseTiming();
        file = cover;
        state.ResumeTiming();
        CarrierVerdict carrier;
        const SealStatus status =
            SealMessageInBitmap(file.data(), file.size(), message, kPassPhrase,
                                SealServices{crypto, PlatformRandom(), SealProgress()}, carrier);
        if (status != SealStatus::kSealed) {
            state.SkipWithError("sealing failed");
        }
    }
}

void BM_UnsealWithoutKeyDerivation(benchmark::State& state) {
    Bytes file = PictureBitmap(640, 480, 24, 1);
    const std::string message(static_cast<size_t>(state.range(0)), 'm');
    const QuickKdfCrypto crypto(PlatformCrypto());
    CarrierVerdict carrier;
    SealMessageInBitmap(file.data(), file.size(), message, kPassPhrase,
                        SealServices{crypto, PlatformRandom(), SealProgress()}, carrier);
    std::string opened;
    for (auto _ : state) {
        const UnsealStatus status = UnsealMessageFromBitmap(
            file.data(), file.size(), kPassPhrase, crypto, SealProgress(), opened, carrier);
        if (status != UnsealStatus::kOpened || opened != message) {
            state.SkipWithError("unsealing failed");
        }
    }
}

}  // namespace

BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SealWithoutKeyDerivation)
    ->Arg(512)
    ->Arg(4096)
    ->Arg(32768)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnsealWithoutKeyDerivation)
    ->Arg(512)
    ->Arg(4096)
    ->Arg(32768)
    ->Unit(benchmark::kMillisecond);
