// The word-at-a-time (and SSE2) record bit codec against its plain per-bit
// reference, on buffers of exactly the size each function may touch: the
// span of 8n + 56 bytes and the n data bytes. Any read or write past them
// is an AddressSanitizer report. Input: 2 bytes choosing n (0 to 4095),
// then bytes that fill the data and the span (repeated when they are fewer).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "lsb_codec.h"

MORVANE_FUZZ_DROP_MESSAGES

namespace {

constexpr size_t kMaxDataBytes = 4096;

std::vector<uint8_t> Fill(size_t size, const uint8_t* pattern, size_t patternSize, size_t from) {
    std::vector<uint8_t> bytes(size, 0x3C);
    for (size_t i = 0; i < size && patternSize != 0; ++i) {
        bytes[i] = pattern[(from + i) % patternSize];
    }
    return bytes;
}

bool Same(const fuzz::ExactBuffer& a, const fuzz::ExactBuffer& b) {
    return a.size() == b.size() &&
           (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const size_t n = fuzz::TakeInteger<uint16_t>(data, size) % kMaxDataBytes;
    const std::vector<uint8_t> bytes = Fill(n, data, size, 0);
    const std::vector<uint8_t> span = Fill(8 * n + 56, data, size, n);

    const fuzz::ExactBuffer source(bytes.data(), bytes.size());
    fuzz::ExactBuffer fast(span.data(), span.size());
    fuzz::ExactBuffer plain(span.data(), span.size());
    ScatterRecordBits(fast.data(), source.data(), n);
    ScatterRecordBitsReference(plain.data(), source.data(), n);
    FUZZ_CHECK(Same(fast, plain), "the fast scatter differs from the per-bit rule");

    for (size_t i = 0; i < span.size(); ++i) {
        FUZZ_CHECK(((fast.data()[i] ^ span[i]) & 0xFEu) == 0, "a scatter changed bits 1..7");
    }

    fuzz::ExactBuffer gathered(bytes.data(), n);
    GatherRecordBits(fast.data(), gathered.data(), n);
    FUZZ_CHECK(Same(gathered, source), "gathering a scattered record does not give it back");

    // Gathering whatever the span held before: fast and plain agree.
    const fuzz::ExactBuffer original(span.data(), span.size());
    fuzz::ExactBuffer fastRead(bytes.data(), n);
    fuzz::ExactBuffer plainRead(bytes.data(), n);
    GatherRecordBits(original.data(), fastRead.data(), n);
    GatherRecordBitsReference(original.data(), plainRead.data(), n);
    FUZZ_CHECK(Same(fastRead, plainRead), "the fast gather differs from the per-bit rule");
    return 0;
}
