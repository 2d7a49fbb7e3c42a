// Hand-built PNG files for tests and fuzz seeds: chunks, CRCs, zlib streams
// (stored blocks, and long runs of zeros as compact as deflate allows) and
// Adam7 interlacing are written out here, apart from the codecs under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bytes.h"

// A picture of 8-bit samples (or of `bitDepth` for header-only tests).
struct PngImage {
    uint32_t width = 1;
    uint32_t height = 1;
    uint8_t colourType = 2;  // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    uint8_t bitDepth = 8;
    bool interlaced = false;
    Bytes samples;  // width * height * channels, top row first (8 bits)
};

uint32_t PngChannels(uint8_t colourType);

// `image` with reproducible random samples for its size and colour type.
PngImage RandomPngImage(uint32_t width, uint32_t height, uint8_t colourType, uint32_t seed,
                        bool interlaced = false);

// One chunk: length, type, data and CRC.
Bytes PngChunk(const std::string& type, const Bytes& data);

Bytes PngIhdr(const PngImage& image);  // the 13 bytes of IHDR

// A zlib stream of stored blocks holding `data`.
Bytes ZlibStored(const Bytes& data);
// A zlib stream that inflates to `count` zero bytes: fixed Huffman codes,
// 13 bits per 258 bytes.
Bytes ZlibZeros(uint64_t count);

// The scanlines of `image` (filter type 0), in Adam7 pass order when it is
// interlaced: what IDAT holds once inflated.
Bytes PngScanlines(const PngImage& image);

// A whole file: the signature, IHDR, `before`, the image data (stored zlib
// blocks of its scanlines in IDAT chunks of at most `idatBytes`), `after`,
// IEND. `before` and `after` are whole chunks (PngChunk).
Bytes PngFile(const PngImage& image, const std::vector<Bytes>& before = {},
              const std::vector<Bytes>& after = {}, size_t idatBytes = 1 << 16);

// The same with the image data given as a ready zlib stream.
Bytes PngFileWithImageData(const PngImage& image, const Bytes& zlibStream,
                           const std::vector<Bytes>& before = {},
                           const std::vector<Bytes>& after = {});

// The chunk types of a file in order ("IHDR", "tEXt", ...); stops at the
// first chunk that does not fit.
std::vector<std::string> PngChunkTypes(const Bytes& file);
// The offset of the first chunk of `type` (its length field), or 0.
size_t FindPngChunk(const Bytes& file, const std::string& type);
// Recomputes the CRC of the chunk at `offset` after a test changed its data.
void FixPngCrc(Bytes& file, size_t offset);
