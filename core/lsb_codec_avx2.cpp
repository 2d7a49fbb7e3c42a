#include "lsb_codec_avx2.h"

#if defined(MORVANE_LSB_CODEC_AVX2)

#include <immintrin.h>

#include <cstdint>
#include <cstring>

// Every function here is marked for AVX2, and none is visible outside this
// file except through lsb_codec_avx2.h: the rest of the build stays within
// the baseline instruction set.
#define MORVANE_AVX2 __attribute__((target("avx2")))

namespace {

// Bit j of byte j, in each 8-byte half.
constexpr long long kDiagonal = static_cast<long long>(0x8040201008040201u);

MORVANE_AVX2 inline __m256i Load256(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

MORVANE_AVX2 inline void Store256(__m256i value, unsigned char* p) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), value);
}

// As PackDiagonal in lsb_codec.cpp: byte i of the result takes bit j from
// byte i of the 32-byte load at base - step * j.
MORVANE_AVX2 inline __m256i PackDiagonal(const unsigned char* base, ptrdiff_t step) {
    const __m256i low = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(Load256(base), _mm256_set1_epi8(0x01)),
                        _mm256_and_si256(Load256(base - step), _mm256_set1_epi8(0x02))),
        _mm256_or_si256(_mm256_and_si256(Load256(base - 2 * step), _mm256_set1_epi8(0x04)),
                        _mm256_and_si256(Load256(base - 3 * step), _mm256_set1_epi8(0x08))));
    const __m256i high = _mm256_or_si256(
        _mm256_or_si256(_mm256_and_si256(Load256(base - 4 * step), _mm256_set1_epi8(0x10)),
                        _mm256_and_si256(Load256(base - 5 * step), _mm256_set1_epi8(0x20))),
        _mm256_or_si256(
            _mm256_and_si256(Load256(base - 6 * step), _mm256_set1_epi8(0x40)),
            _mm256_and_si256(Load256(base - 7 * step), _mm256_set1_epi8(static_cast<char>(0x80)))));
    return _mm256_or_si256(low, high);
}

// The 32 span bytes of four groups, from a vector that repeats each
// group's packed byte over the group's eight bytes.
MORVANE_AVX2 inline void ScatterFourGroups(unsigned char* group, __m256i repeated) {
    const __m256i one = _mm256_set1_epi8(1);
    const __m256i bits =
        _mm256_min_epu8(_mm256_and_si256(repeated, _mm256_set1_epi64x(kDiagonal)), one);
    Store256(_mm256_or_si256(_mm256_andnot_si256(one, Load256(group)), bits), group);
}

// Sixteen groups from a vector whose low lane and high lane each hold the
// packed bytes of groups taken in pairs: four consecutive groups come out
// per vector (see ScatterGroups).
MORVANE_AVX2 inline void ScatterSixteenGroups(unsigned char* group, __m256i twice) {
    const __m256i low = _mm256_unpacklo_epi16(twice, twice);
    const __m256i high = _mm256_unpackhi_epi16(twice, twice);
    ScatterFourGroups(group, _mm256_unpacklo_epi32(low, low));
    ScatterFourGroups(group + 32, _mm256_unpackhi_epi32(low, low));
    ScatterFourGroups(group + 64, _mm256_unpacklo_epi32(high, high));
    ScatterFourGroups(group + 96, _mm256_unpackhi_epi32(high, high));
}

}  // namespace

bool lsb_codec_avx2::Available() {
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

MORVANE_AVX2 size_t lsb_codec_avx2::ScatterGroups(unsigned char* span, const unsigned char* data,
                                                  size_t n, size_t g) {
    // Unpacking works within each 128-bit lane. With the packed byte pairs
    // of groups (0,1), (4,5), (8,9), ... in the low lane and (2,3), (6,7),
    // ... in the high lane, every vector the unpacking yields covers four
    // consecutive groups, low lane first: one in-lane shuffle puts the
    // even pairs of each lane before its odd pairs, and a swap of the two
    // middle 64-bit quarters moves them into their lanes.
    const __m256i pairsEvenThenOdd =
        _mm256_setr_epi8(0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15,  //
                         0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15);
    for (; n >= 32 && g <= n - 32; g += 32) {
        const __m256i packed = PackDiagonal(data + g, 1);
        const __m256i arranged =
            _mm256_permute4x64_epi64(_mm256_shuffle_epi8(packed, pairsEvenThenOdd), 0xD8);
        unsigned char* group = span + 8 * g;
        ScatterSixteenGroups(group, _mm256_unpacklo_epi8(arranged, arranged));
        ScatterSixteenGroups(group + 128, _mm256_unpackhi_epi8(arranged, arranged));
    }
    return g;
}

MORVANE_AVX2 size_t lsb_codec_avx2::PackGroupLsbs(const unsigned char* span, unsigned char* packed,
                                                  size_t groups) {
    size_t k = 0;
    for (; groups - k >= 4; k += 4) {
        // Bit i of the mask is the LSB of span byte 8k + i.
        const uint32_t lsbs = static_cast<uint32_t>(
            _mm256_movemask_epi8(_mm256_slli_epi16(Load256(span + 8 * k), 7)));
        std::memcpy(packed + k, &lsbs, sizeof lsbs);  // x86 is little-endian
    }
    return k;
}

MORVANE_AVX2 size_t lsb_codec_avx2::CombinePacked(const unsigned char* packed, size_t count,
                                                  unsigned char* out, size_t q) {
    for (; count - q >= 32; q += 32) {
        Store256(PackDiagonal(packed + q, -1), out + q);
    }
    return q;
}

#endif
