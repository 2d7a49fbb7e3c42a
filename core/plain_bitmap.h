// A plain copy of a bitmap whose longer header hiding would change.
//
// Bitmaps written with a 52- to 124-byte information header (V4 and V5,
// the default of many editors) keep header fields where the hidden bits
// go. When their pixels are uncompressed rows of 16, 24 or 32 bits, the
// same picture fits a plain file: the 14-byte file header, the 40-byte
// BITMAPINFOHEADER (and three colour masks where the colours are not placed
// as uncompressed pixels place them), then the very same pixel rows, byte
// for byte. Whatever such a file cannot say exactly (a colour profile or
// calibration, transparent pixels, palettes, compression) is refused, never
// dropped.
#pragma once

#include <cstddef>
#include <vector>

enum class PlainBitmapResult {
    kConverted,
    kNotABitmap,         // no Windows bitmap whose headers make sense
    kCompressed,         // run lengths, Huffman, embedded JPEG or PNG
    kPalette,            // 1, 4 or 8 bits per pixel
    kRowsOutsideFile,    // the pixel rows run past the end of the file
    kColourProfile,      // an embedded or linked colour profile
    kCalibratedColours,  // a colour space other than sRGB
    kTransparency,       // an alpha channel with pixels that are not opaque
    kTooLarge,           // the plain file would not fit a 32-bit size field
};

// Whether MakePlainBitmap would convert `image` (kConverted), without
// making the copy.
PlainBitmapResult CheckPlainBitmap(const unsigned char* image, size_t length);

// Writes the plain copy of `image` into `plain` (kConverted), or leaves
// `plain` empty and says why not.
PlainBitmapResult MakePlainBitmap(const unsigned char* image, size_t length,
                                  std::vector<unsigned char>& plain);

// Why a bitmap was not converted, in a few words ("it has a colour profile").
const char* PlainBitmapRefusalText(PlainBitmapResult result);
