// The AVX2 loops of the record bit codec (lsb_codec_avx2.cpp): the SSE2
// loops of lsb_codec.cpp on 32 bytes at a time. Compiled for x86-64 with
// GCC or Clang only, as functions marked for AVX2 in an otherwise baseline
// build; lsb_codec.cpp calls them only on a processor that has AVX2.
// Internal to the core.
#pragma once

#include <cstddef>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(_WIN32)
#define MORVANE_LSB_CODEC_AVX2 1

namespace lsb_codec_avx2 {

// True when this processor (and its operating system) runs AVX2.
bool Available();

// Scatters groups g, g + 1, ... 32 at a time while g + 32 <= n (g >= 7, so
// that every data byte they need exists); returns the first group left.
size_t ScatterGroups(unsigned char* span, const unsigned char* data, size_t n, size_t g);

// packed[k] for k = 0, 1, ... 4 groups at a time while k + 4 <= groups
// (see PackGroupLsbs in lsb_codec.cpp); returns the first group left.
size_t PackGroupLsbs(const unsigned char* span, unsigned char* packed, size_t groups);

// Data bytes q, q + 1, ... 32 at a time while q + 32 <= count, from packed
// bytes up to q + 39; returns the first data byte left.
size_t CombinePacked(const unsigned char* packed, size_t count, unsigned char* out, size_t q);

}  // namespace lsb_codec_avx2

#endif
