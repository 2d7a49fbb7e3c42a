#include "sample_bitmap.h"

#include <cmath>

#include "bitmap_header.h"
#include "byte_order.h"

namespace {

constexpr uint32_t kPixelsPerMetre = 2835;  // 72 dots per inch

struct Colour {
    double r, g, b;
};

Colour Mix(const Colour& a, const Colour& b, double t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The colour at (x, y), both from 0 to 1, y = 0 at the top.
Colour Landscape(double x, double y, double aspect) {
    const Colour zenith{38, 52, 120};
    const Colour horizon{250, 176, 110};
    const Colour sunColour{255, 238, 190};
    Colour c = Mix(zenith, horizon, std::pow(y / 0.65, 1.4));

    // A sun low in the sky, with a soft glow around it.
    const double dx = (x - 0.68) * aspect;
    const double dy = y - 0.42;
    const double distance = std::sqrt(dx * dx + dy * dy);
    c = Mix(c, sunColour, 0.55 * std::exp(-distance * 9.0));
    if (distance < 0.09) {
        c = Mix(c, sunColour, (0.09 - distance) / 0.012);
    }

    // Two rows of hills: the far ones bluish, the near ones green.
    const double farRidge = 0.60 + 0.05 * std::sin(x * 7.0 + 1.0) + 0.02 * std::sin(x * 19.0);
    const double nearRidge = 0.72 + 0.07 * std::sin(x * 4.0 + 2.5) + 0.015 * std::sin(x * 23.0);
    if (y > farRidge) {
        c = Mix(Colour{96, 104, 140}, Colour{70, 86, 112}, (y - farRidge) * 6.0);
    }
    if (y > nearRidge) {
        c = Mix(Colour{74, 128, 70}, Colour{30, 70, 40}, (y - nearRidge) * 3.0);
    }
    return c;
}

unsigned char Channel(double value) {
    return static_cast<unsigned char>(value < 0 ? 0 : (value > 255 ? 255 : value + 0.5));
}

}  // namespace

std::vector<unsigned char> MakeSampleBitmap(int32_t width, int32_t height) {
    if (width < 1 || height < 1 || width > kMaxSampleSide || height > kMaxSampleSide) {
        return {};
    }
    const uint32_t rowSize = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
    const uint32_t pixelBytes = rowSize * static_cast<uint32_t>(height);
    const uint32_t pixelOffset = kBitmapFileHeaderBytes + kBitmapInfoHeaderBytes;
    std::vector<unsigned char> file(pixelOffset + pixelBytes, 0);

    unsigned char* header = file.data();
    header[0] = 'B';
    header[1] = 'M';
    StoreLittleEndian32(static_cast<uint32_t>(file.size()), header + 2);
    StoreLittleEndian32(pixelOffset, header + 10);

    unsigned char* info = header + kBitmapFileHeaderBytes;
    StoreLittleEndian32(kBitmapInfoHeaderBytes, info + 0);
    StoreLittleEndian32(static_cast<uint32_t>(width), info + 4);
    StoreLittleEndian32(static_cast<uint32_t>(height), info + 8);  // positive: bottom row first
    StoreLittleEndian16(1, info + 12);                             // planes
    StoreLittleEndian16(24, info + 14);                            // bits per pixel
    StoreLittleEndian32(0, info + 16);                             // no compression
    StoreLittleEndian32(pixelBytes, info + 20);
    StoreLittleEndian32(kPixelsPerMetre, info + 24);
    StoreLittleEndian32(kPixelsPerMetre, info + 28);

    const double aspect = static_cast<double>(width) / height;
    for (int32_t row = 0; row < height; ++row) {
        unsigned char* out = file.data() + pixelOffset + static_cast<size_t>(row) * rowSize;
        const double y = 1.0 - (row + 0.5) / height;
        for (int32_t column = 0; column < width; ++column) {
            const Colour c = Landscape((column + 0.5) / width, y, aspect);
            *out++ = Channel(c.b);
            *out++ = Channel(c.g);
            *out++ = Channel(c.r);
        }
    }
    return file;
}
