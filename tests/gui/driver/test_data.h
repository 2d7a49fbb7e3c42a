// Test data made by the driver itself, the same on every run: small .bmp
// files (24 bits per pixel, 14-byte file header, 40-byte info header, rows
// bottom-up, each padded to 4 bytes) and texts of any length.
#pragma once

#include <cstdint>
#include <string>

namespace gui {

// The bytes of a width x height bitmap with a pattern of colours, so a
// picture of it is not one flat colour.
std::string BitmapBytes(int width, int height);

// Writes BitmapBytes(width, height) to `path`.
bool WriteBitmap(const std::string& path, int width, int height);

// A width x height bitmap whose pixel bytes follow a fixed pseudo-random
// sequence started from `seed`.
std::string MakeBitmap(int width, int height, uint32_t seed);

// `length` bytes of printable text in lines ended by CR LF, from a fixed
// pseudo-random sequence started from `seed`. It ends in a letter (never in
// white space, which a hidden message loses at its end).
std::string MakeText(size_t length, uint32_t seed);

// The next number of the xorshift32 sequence in `state` (small, fast and the
// same everywhere); a state of 0 starts from a fixed seed.
uint32_t NextXorshift(uint32_t& state);

}  // namespace gui
