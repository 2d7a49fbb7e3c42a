// A sample picture for trying the tool out and for tests: an evening
// landscape (sky, sun, hills) as a 24-bit Windows bitmap file.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t kMaxSampleSide = 20000;

// The whole .bmp file for a picture of width x height pixels (each 1 to
// kMaxSampleSide). The same size always gives the same bytes.
std::vector<unsigned char> MakeSampleBitmap(int32_t width, int32_t height);
