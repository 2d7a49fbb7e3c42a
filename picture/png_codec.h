// Reading and writing PNG pictures: the chunk layer (png_structure) around
// the platform's codec (libpng on Linux, WIC on Windows).
#pragma once

#include <cstddef>
#include <vector>

#include "picture.h"
#include "png_structure.h"

// Reads a whole PNG file in memory. On kOk `picture` holds its samples and
// the chunks to carry over. Never allocates for pixels before the header
// has passed the limits, and never reads outside file[0..length).
PngResult ReadPng(const unsigned char* file, size_t length, Picture& picture);

// Encodes `picture` (8-bit samples, not interlaced) with its chunks.
// kNotACarrier (kNoEncoder) when the platform cannot write its layout.
PngResult WritePng(const Picture& picture, std::vector<unsigned char>& file);

// Whether this platform's encoder writes `layout`: WIC has no greyscale
// with alpha, libpng writes all four.
bool PngEncoderWrites(PictureLayout layout);

// "libpng 1.6.39" or "WIC", for reports.
const char* PngCodecName();
