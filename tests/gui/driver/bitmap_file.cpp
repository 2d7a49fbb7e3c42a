#include "bitmap_file.h"

#include <cstdint>

#include "files.h"

namespace gui {
namespace {

void PutLittleEndian(std::string& bytes, size_t at, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string BitmapBytes(int width, int height) {
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * static_cast<uint32_t>(height);
    std::string bytes(54 + imageSize, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 2, 54 + imageSize, 4);  // file size
    PutLittleEndian(bytes, 10, 54, 4);             // offset of the pixels
    PutLittleEndian(bytes, 14, 40, 4);             // BITMAPINFOHEADER
    PutLittleEndian(bytes, 18, static_cast<uint32_t>(width), 4);
    PutLittleEndian(bytes, 22, static_cast<uint32_t>(height), 4);
    PutLittleEndian(bytes, 26, 1, 2);   // planes
    PutLittleEndian(bytes, 28, 24, 2);  // bits per pixel
    PutLittleEndian(bytes, 34, imageSize, 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            size_t at = 54 + y * stride + x * 3;
            bytes[at] = static_cast<char>(x * 255 / (width > 1 ? width - 1 : 1));        // blue
            bytes[at + 1] = static_cast<char>(y * 255 / (height > 1 ? height - 1 : 1));  // green
            bytes[at + 2] = static_cast<char>(((x / 8 + y / 8) % 2) ? 0xC0 : 0x30);      // red
        }
    }
    return bytes;
}

bool WriteBitmap(const std::string& path, int width, int height) {
    return WriteWholeFile(path, BitmapBytes(width, height));
}

}  // namespace gui
