// Small .bmp files for the cases: a 24-bit bottom-up bitmap with a pattern of
// colours, so a picture of it is not one flat colour.
#pragma once

#include <string>

namespace gui {

// The bytes of a width x height 24-bit .bmp file (54-byte header, rows padded
// to 4 bytes).
std::string BitmapBytes(int width, int height);

// Writes BitmapBytes(width, height) to `path`.
bool WriteBitmap(const std::string& path, int width, int height);

}  // namespace gui
