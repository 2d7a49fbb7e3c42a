// Test data made by the driver itself, the same on every run: bitmap files
// with pseudo-random pixels and texts of any length.
#pragma once

#include <cstdint>
#include <string>

namespace gui {

// A whole 24-bit .bmp file (14-byte file header, 40-byte info header, rows
// bottom-up, each padded to 4 bytes) whose pixel bytes follow a fixed
// pseudo-random sequence started from `seed`.
std::string MakeBitmap(int width, int height, uint32_t seed);

// `length` bytes of printable text in lines ended by CR LF, from a fixed
// pseudo-random sequence started from `seed`. It ends in a letter (never in
// white space, which a hidden message loses at its end).
std::string MakeText(size_t length, uint32_t seed);

}  // namespace gui
