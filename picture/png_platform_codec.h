// What each platform supplies under png_codec: the pixels of the image data.
// png_platform_libpng.cpp (Linux) or png_platform_wic.cpp (Windows); exactly
// one of them is built. Chunks, limits and carrier rules are not theirs.
#pragma once

#include <cstddef>
#include <vector>

#include "picture.h"
#include "png_structure.h"

// Decodes the image of `file`, which ScanPng accepted with `header`, into
// `samples`: width * height * channels bytes, top row first.
PngResult PlatformDecodePng(const unsigned char* file, size_t length, const PngHeader& header,
                            unsigned char* samples);

// A PNG of `picture`'s samples: IHDR, IDAT and IEND at least (other chunks
// it writes are dropped by AssemblePng), not interlaced, 8 bits a sample.
PngResult PlatformEncodePng(const Picture& picture, std::vector<unsigned char>& encoded);

bool PlatformPngEncoderWrites(PictureLayout layout);
const char* PlatformPngCodecName();
