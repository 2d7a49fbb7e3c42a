// How large a PNG may be before it is refused, decided from its header
// before any pixel memory is allocated.
#pragma once

#include <cstddef>
#include <cstdint>

// 65,535 pixels a side: beyond any camera or screen, and it keeps a row
// (at most 4 bytes a pixel) and the per-row arithmetic of both codecs far
// from overflow on the 32-bit Windows build.
constexpr uint32_t kPngMaxSide = 65535;

// 2^26 pixels (64 megapixels, 8192 x 8192): more than the largest camera
// photos. The decoded samples then take at most 256 MiB (RGBA), which fits
// the 2 GiB address space of the 32-bit Windows build together with the
// file, Windows' own decoding buffer and the encoded output.
constexpr uint64_t kPngMaxPixels = uint64_t{1} << 26;

// Text and colour chunks carried over from one file: a real picture has a
// handful; thousands only cost memory and time.
constexpr size_t kPngMaxKeptChunks = 1000;

// The largest chunk libpng may allocate for itself. It reads only IHDR,
// PLTE and tRNS (every ancillary chunk is skipped), which are at most 768
// bytes; the limit stops a lying length before any allocation.
constexpr size_t kPngChunkMallocMax = 64 * 1024;
