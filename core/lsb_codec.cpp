#include "lsb_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "byte_order.h"
#include "lsb_codec_avx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Word-at-a-time forms of the bit placement described in lsb_codec.h.
//
// Scatter, one group g at a time (7 <= g < n, so that all eight data bytes
// g-7..g exist): loading data[g-7..g] big-endian gives a word whose byte j
// (counted from the least significant) is data byte g-j. Its byte j must
// hand bit j to span byte 8g+j, so the word is masked to its diagonal
// (bit j of byte j), and adding 0x7F to each byte carries that one bit up
// to bit 7 of its byte without reaching the next byte; shifted down by 7
// it becomes the new LSB of each of the eight span bytes, read and written
// as one little-endian word.
//
// Gather, in two steps over a chunk of data bytes: first the LSBs of every
// group are packed into one byte (bit j = LSB of span byte 8g+j), then data
// byte p takes bit j from packed byte p+j, eight data bytes at a time from
// eight word loads at packed byte offsets 0..7.
//
// The groups 0..6 and n..n+6 carry bits of fewer than eight data bytes;
// they go through the plain per-bit rule.

namespace {

constexpr uint64_t kByteLsbs = 0x0101010101010101u;
constexpr uint64_t kByteMsbs = 0x8080808080808080u;
constexpr uint64_t kBelowByteMsbs = 0x7F7F7F7F7F7F7F7Fu;
// Bit j of byte j, for j = 0..7.
constexpr uint64_t kDiagonal = 0x8040201008040201u;
// Multiplying the LSBs of eight bytes (bit 8j) by this places LSB j at bit
// 56 + j, with no carries: the eight partial products never overlap.
constexpr uint64_t kGatherLsbsToTopByte = 0x0102040810204080u;

void WriteLsb(unsigned char& byte, unsigned bit) {
    byte = static_cast<unsigned char>((byte & 0xFE) | (bit & 1));
}

// The plain rule for the eight span bytes of group g.
void ScatterGroupPlain(unsigned char* span, const unsigned char* data, size_t n, size_t g) {
    for (size_t j = 0; j < 8; ++j) {
        if (g >= j && g - j < n) {
            WriteLsb(span[8 * g + j], data[g - j] >> j);
        }
    }
}

// Group g by one word, for 7 <= g < n.
inline void ScatterGroupWord(unsigned char* span, const unsigned char* data, size_t g) {
    const uint64_t column = LoadBigEndian64(data + g - 7);
    const uint64_t bits = (((column & kDiagonal) + kBelowByteMsbs) & kByteMsbs) >> 7;
    unsigned char* group = span + 8 * g;
    StoreLittleEndian64((LoadLittleEndian64(group) & ~kByteLsbs) | bits, group);
}

// Eight data bytes of a chunk from its packed group LSBs: data byte q + i
// takes bit j from packed byte q + i + j. Reads packed[q .. q + 15).
inline uint64_t CombinePackedWord(const unsigned char* packed, size_t q) {
    uint64_t bytes = 0;
    for (int j = 0; j < 8; ++j) {
        bytes |= LoadLittleEndian64(packed + q + j) & (kByteLsbs << j);
    }
    return bytes;
}

#if defined(__SSE2__)
inline __m128i Load128(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void Store128(__m128i value, unsigned char* p) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), value);
}

// Sixteen bytes whose byte i holds bit (i mod 8) of byte i, from sixteen
// bytes that repeat a packed byte eight times over (the diagonal in each
// half): 1 where that bit is set, 0 where it is not.
inline __m128i DiagonalBitsToLsbs(__m128i repeated) {
    const __m128i diagonal = _mm_set1_epi64x(static_cast<long long>(kDiagonal));
    return _mm_min_epu8(_mm_and_si128(repeated, diagonal), _mm_set1_epi8(1));
}

// The sixteen span bytes of groups g and g + 1, from a vector that holds
// packed group g eight times and then group g + 1 eight times.
inline void ScatterTwoGroups(unsigned char* group, __m128i repeated) {
    const __m128i kept = _mm_andnot_si128(_mm_set1_epi8(1), Load128(group));
    Store128(_mm_or_si128(kept, DiagonalBitsToLsbs(repeated)), group);
}

// Packs eight shifted 16-byte loads: byte i of the result takes bit j from
// byte i of the load at `base - step * j`. Written out, so that each mask
// is a constant (at -O2 a loop over j would rebuild them every time).
inline __m128i PackDiagonal(const unsigned char* base, ptrdiff_t step) {
    const __m128i bit0 = _mm_set1_epi8(0x01), bit1 = _mm_set1_epi8(0x02);
    const __m128i bit2 = _mm_set1_epi8(0x04), bit3 = _mm_set1_epi8(0x08);
    const __m128i bit4 = _mm_set1_epi8(0x10), bit5 = _mm_set1_epi8(0x20);
    const __m128i bit6 = _mm_set1_epi8(0x40), bit7 = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i low = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(Load128(base), bit0), _mm_and_si128(Load128(base - step), bit1)),
        _mm_or_si128(_mm_and_si128(Load128(base - 2 * step), bit2),
                     _mm_and_si128(Load128(base - 3 * step), bit3)));
    const __m128i high = _mm_or_si128(_mm_or_si128(_mm_and_si128(Load128(base - 4 * step), bit4),
                                                   _mm_and_si128(Load128(base - 5 * step), bit5)),
                                      _mm_or_si128(_mm_and_si128(Load128(base - 6 * step), bit6),
                                                   _mm_and_si128(Load128(base - 7 * step), bit7)));
    return _mm_or_si128(low, high);
}

// The 32 span bytes of groups g .. g + 3, from a vector whose 16-bit lanes
// 0..3 hold packed groups g .. g + 3 twice each.
inline void ScatterFourGroups(unsigned char* group, __m128i twice) {
    const __m128i fourTimes = _mm_unpacklo_epi16(twice, twice);
    ScatterTwoGroups(group, _mm_unpacklo_epi32(fourTimes, fourTimes));
    ScatterTwoGroups(group + 16, _mm_unpackhi_epi32(fourTimes, fourTimes));
}

// Groups g .. g + 15, for 7 <= g and g + 16 <= n. First the packed form
// (byte k: bit j = the bit that span byte 8(g + k) + j receives, that is
// bit j of data byte g + k - j), sixteen groups at once from eight shifted
// loads of the data; then each packed byte is repeated over its group's
// eight bytes by unpacking the vector with itself three times.
inline void ScatterSixteenGroups(unsigned char* span, const unsigned char* data, size_t g) {
    const __m128i packed = PackDiagonal(data + g, 1);
    unsigned char* group = span + 8 * g;
    const __m128i low = _mm_unpacklo_epi8(packed, packed);
    const __m128i high = _mm_unpackhi_epi8(packed, packed);
    ScatterFourGroups(group, low);
    ScatterFourGroups(group + 32, _mm_srli_si128(low, 8));
    ScatterFourGroups(group + 64, high);
    ScatterFourGroups(group + 96, _mm_srli_si128(high, 8));
}

// Sixteen data bytes at once from packed[q .. q + 23): data byte q + i
// takes bit j from packed byte q + i + j.
inline void CombinePackedSixteen(const unsigned char* packed, size_t q, unsigned char* out) {
    Store128(PackDiagonal(packed + q, -1), out);
}
#endif

// packed[k] = the LSBs of span bytes 8k..8k+7, bit j from byte 8k+j, for
// k = 0..groups-1. Reads span[0 .. 8 * groups).
void PackGroupLsbs(LsbCodecPath path, const unsigned char* span, unsigned char* packed,
                   size_t groups) {
    static_cast<void>(path);  // only words in a build without SIMD
    size_t k = 0;
#if defined(MORVANE_LSB_CODEC_AVX2)
    if (path == LsbCodecPath::Avx2) {
        k = lsb_codec_avx2::PackGroupLsbs(span, packed, groups);
    }
#endif
#if defined(__SSE2__)
    if (path != LsbCodecPath::Words) {
        // Shifting each 16-bit lane left by 7 moves the LSB of both its
        // bytes to their top bits, which movemask collects: 16 span bytes
        // per step.
        for (; groups - k >= 2; k += 2) {
            const int lsbs = _mm_movemask_epi8(_mm_slli_epi16(Load128(span + 8 * k), 7));
            packed[k] = static_cast<unsigned char>(lsbs);
            packed[k + 1] = static_cast<unsigned char>(lsbs >> 8);
        }
    }
#endif
    for (; k < groups; ++k) {
        const uint64_t lsbs = LoadLittleEndian64(span + 8 * k) & kByteLsbs;
        packed[k] = static_cast<unsigned char>((lsbs * kGatherLsbsToTopByte) >> 56);
    }
}

// The widest path this build and processor can run that is not wider
// than `wanted`.
LsbCodecPath UsablePath(LsbCodecPath wanted) {
    if (wanted == LsbCodecPath::Avx2 && !LsbCodecPathAvailable(LsbCodecPath::Avx2)) {
        wanted = LsbCodecPath::Sse2;
    }
    if (wanted == LsbCodecPath::Sse2 && !LsbCodecPathAvailable(LsbCodecPath::Sse2)) {
        wanted = LsbCodecPath::Words;
    }
    return wanted;
}

LsbCodecPath WidestPath() { return UsablePath(LsbCodecPath::Avx2); }

}  // namespace

bool LsbCodecPathAvailable(LsbCodecPath path) {
    switch (path) {
        case LsbCodecPath::Words:
            return true;
        case LsbCodecPath::Sse2:
#if defined(__SSE2__)
            return true;
#else
            return false;
#endif
        case LsbCodecPath::Avx2:
#if defined(MORVANE_LSB_CODEC_AVX2)
            return lsb_codec_avx2::Available();
#else
            return false;
#endif
    }
    return false;
}

void ScatterRecordBitsReference(unsigned char* span, const unsigned char* data, size_t n) {
    for (size_t p = 0; p < n; ++p) {
        for (size_t j = 0; j < 8; ++j) {
            WriteLsb(span[8 * p + 9 * j], data[p] >> j);
        }
    }
}

void GatherRecordBitsReference(const unsigned char* span, unsigned char* data, size_t n) {
    for (size_t p = 0; p < n; ++p) {
        unsigned value = 0;
        for (size_t j = 0; j < 8; ++j) {
            value |= (span[8 * p + 9 * j] & 1u) << j;
        }
        data[p] = static_cast<unsigned char>(value);
    }
}

void ScatterRecordBits(unsigned char* span, const unsigned char* data, size_t n) {
    ScatterRecordBitsVia(WidestPath(), span, data, n);
}

void GatherRecordBits(const unsigned char* span, unsigned char* data, size_t n) {
    GatherRecordBitsVia(WidestPath(), span, data, n);
}

void ScatterRecordBitsVia(LsbCodecPath path, unsigned char* span, const unsigned char* data,
                          size_t n) {
    path = UsablePath(path);
    static_cast<void>(path);  // only words in a build without SIMD
    const size_t groups = n + 7;
    size_t g = 0;
    for (; g < 7; ++g) {
        ScatterGroupPlain(span, data, n, g);
    }
#if defined(MORVANE_LSB_CODEC_AVX2)
    if (path == LsbCodecPath::Avx2) {
        g = lsb_codec_avx2::ScatterGroups(span, data, n, g);
    }
#endif
#if defined(__SSE2__)
    if (path != LsbCodecPath::Words) {
        for (; n >= 16 && g <= n - 16; g += 16) {
            ScatterSixteenGroups(span, data, g);
        }
    }
#endif
    for (; g < n; ++g) {
        ScatterGroupWord(span, data, g);
    }
    for (; g < groups; ++g) {
        ScatterGroupPlain(span, data, n, g);
    }
}

void GatherRecordBitsVia(LsbCodecPath path, const unsigned char* span, unsigned char* data,
                         size_t n) {
    path = UsablePath(path);
    // Data bytes per chunk; the packed LSBs of a chunk live on the stack.
    constexpr size_t kChunk = 1024;
    // A chunk of c data bytes needs the c + 7 groups from its first one; the
    // loads for its last data bytes read up to 15 bytes further, which are
    // zeroed and never used.
    constexpr size_t kReadAhead = 16;
    unsigned char packed[kChunk + 7 + kReadAhead];

    for (size_t start = 0; start < n; start += kChunk) {
        const size_t count = n - start < kChunk ? n - start : kChunk;
        PackGroupLsbs(path, span + 8 * start, packed, count + 7);
        std::memset(packed + count + 7, 0, kReadAhead);
        unsigned char* out = data + start;
        size_t q = 0;
#if defined(MORVANE_LSB_CODEC_AVX2)
        if (path == LsbCodecPath::Avx2) {
            q = lsb_codec_avx2::CombinePacked(packed, count, out, q);
        }
#endif
#if defined(__SSE2__)
        if (path != LsbCodecPath::Words) {
            for (; count - q >= 16; q += 16) {
                CombinePackedSixteen(packed, q, out + q);
            }
        }
#endif
        for (; count - q >= 8; q += 8) {
            StoreLittleEndian64(CombinePackedWord(packed, q), out + q);
        }
        if (q < count) {
            const uint64_t bytes = CombinePackedWord(packed, q);
            for (size_t i = 0; i < count - q; ++i) {
                out[q + i] = static_cast<unsigned char>(bytes >> (8 * i));
            }
        }
    }
}
