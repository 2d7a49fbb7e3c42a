#include "test_data.h"

#include "byte_order.h"
#include "files.h"

namespace gui {
namespace {

void PutLittleEndian(std::string& bytes, size_t at, uint32_t value, int size) {
    unsigned char* field = reinterpret_cast<unsigned char*>(&bytes.at(at));
    if (size == 2) {
        StoreLittleEndian16(value, field);
    } else {
        StoreLittleEndian32(value, field);
    }
}

constexpr uint32_t kHeaderBytes = 14 + 40;

// A whole file of width x height pixels, all of them zero.
std::string EmptyBitmap(int width, int height, uint32_t& stride) {
    stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageSize = stride * static_cast<uint32_t>(height);
    std::string bytes(kHeaderBytes + imageSize, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 2, kHeaderBytes + imageSize, 4);  // file size
    PutLittleEndian(bytes, 10, kHeaderBytes, 4);             // offset of the pixels
    PutLittleEndian(bytes, 14, 40, 4);                       // BITMAPINFOHEADER
    PutLittleEndian(bytes, 18, static_cast<uint32_t>(width), 4);
    PutLittleEndian(bytes, 22, static_cast<uint32_t>(height), 4);
    PutLittleEndian(bytes, 26, 1, 2);   // planes
    PutLittleEndian(bytes, 28, 24, 2);  // bits per pixel
    PutLittleEndian(bytes, 34, imageSize, 4);
    PutLittleEndian(bytes, 38, 2835, 4);  // 72 dpi
    PutLittleEndian(bytes, 42, 2835, 4);
    return bytes;
}

}  // namespace

std::string BitmapBytes(int width, int height) {
    uint32_t stride = 0;
    std::string bytes = EmptyBitmap(width, height, stride);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            size_t at = kHeaderBytes + y * stride + x * 3;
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

std::string MakeBitmap(int width, int height, uint32_t seed) {
    uint32_t stride = 0;
    std::string file = EmptyBitmap(width, height, stride);
    uint32_t state = seed;
    for (size_t i = kHeaderBytes; i < file.size(); ++i)
        file[i] = static_cast<char>(NextXorshift(state) >> 24);
    return file;
}

std::string MakeText(size_t length, uint32_t seed) {
    static const char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:!?'\"-()&%";
    uint32_t state = seed;
    std::string text;
    text.reserve(length);
    size_t lineLength = 0;
    while (text.size() < length) {
        if (lineLength >= 20 && NextXorshift(state) % 60 == 0 && text.size() + 3 <= length) {
            text += "\r\n";
            lineLength = 0;
            continue;
        }
        text += kLetters[NextXorshift(state) % (sizeof kLetters - 1)];
        ++lineLength;
    }
    // No white space at the end, and no CR without its LF.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    while (text.size() < length) text += 'z';
    return text;
}

uint32_t NextXorshift(uint32_t& state) {
    if (state == 0) state = 0x9E3779B9u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

}  // namespace gui
