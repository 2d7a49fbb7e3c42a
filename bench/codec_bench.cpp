// The data-bit loops of a record against memcpy over the same span of
// image bytes (8n + 56 bytes for n data bytes), n = 1 MiB; and, for
// information, the fast loops against the plain per-bit ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "bytes.h"
#include "lsb_codec.h"
#include "paired_timing.h"

namespace {

constexpr size_t kDataBytes = 1 << 20;
constexpr size_t kSpanBytes = 8 * kDataBytes + 56;

struct Buffers {
    Bytes span = RandomBytes(kSpanBytes, 2);
    Bytes copy = Bytes(kSpanBytes);
    Bytes data = RandomBytes(kDataBytes, 3);
};

void BM_ScatterRecordBits1MiB_vs_memcpy(benchmark::State& state) {
    Buffers b;
    RunPaired(
        state, [&] { std::memcpy(b.copy.data(), b.span.data(), kSpanBytes); },
        [&] { ScatterRecordBits(b.span.data(), b.data.data(), kDataBytes); }, kSpanBytes);
}

void BM_GatherRecordBits1MiB_vs_memcpy(benchmark::State& state) {
    Buffers b;
    RunPaired(
        state, [&] { std::memcpy(b.copy.data(), b.span.data(), kSpanBytes); },
        [&] { GatherRecordBits(b.span.data(), b.data.data(), kDataBytes); }, kSpanBytes);
}

void BM_ScatterRecordBits1MiB_vs_Reference(benchmark::State& state) {
    Buffers b;
    RunPaired(
        state, [&] { ScatterRecordBitsReference(b.span.data(), b.data.data(), kDataBytes); },
        [&] { ScatterRecordBits(b.span.data(), b.data.data(), kDataBytes); }, kSpanBytes);
}

void BM_GatherRecordBits1MiB_vs_Reference(benchmark::State& state) {
    Buffers b;
    RunPaired(
        state, [&] { GatherRecordBitsReference(b.span.data(), b.data.data(), kDataBytes); },
        [&] { GatherRecordBits(b.span.data(), b.data.data(), kDataBytes); }, kSpanBytes);
}

}  // namespace

BENCHMARK(BM_ScatterRecordBits1MiB_vs_memcpy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GatherRecordBits1MiB_vs_memcpy)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScatterRecordBits1MiB_vs_Reference)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GatherRecordBits1MiB_vs_Reference)->UseManualTime()->Unit(benchmark::kMicrosecond);
