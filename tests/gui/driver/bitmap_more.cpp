#include "bitmap_more.h"

namespace gui {
namespace {

// xorshift32: small, fast and the same everywhere.
struct Sequence {
    uint32_t state;
    explicit Sequence(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

void PutLittleEndian(std::string& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string MakeBitmap(int width, int height, uint32_t seed) {
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    const uint32_t headerBytes = 14 + 40;
    std::string file(headerBytes + pixelBytes, '\0');

    file[0] = 'B';
    file[1] = 'M';
    PutLittleEndian(file, 2, headerBytes + pixelBytes, 4);  // file size
    PutLittleEndian(file, 10, headerBytes, 4);              // offset of the pixels
    PutLittleEndian(file, 14, 40, 4);                       // info header size
    PutLittleEndian(file, 18, static_cast<uint32_t>(width), 4);
    PutLittleEndian(file, 22, static_cast<uint32_t>(height), 4);
    PutLittleEndian(file, 26, 1, 2);   // planes
    PutLittleEndian(file, 28, 24, 2);  // bits per pixel
    PutLittleEndian(file, 34, pixelBytes, 4);
    PutLittleEndian(file, 38, 2835, 4);  // 72 dpi
    PutLittleEndian(file, 42, 2835, 4);

    Sequence random(seed);
    for (uint32_t i = headerBytes; i < file.size(); ++i)
        file[i] = static_cast<char>(random.Next() >> 24);
    return file;
}

std::string MakeText(size_t length, uint32_t seed) {
    static const char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,;:!?'\"-()&%";
    Sequence random(seed);
    std::string text;
    text.reserve(length);
    size_t lineLength = 0;
    while (text.size() < length) {
        if (lineLength >= 20 && random.Next() % 60 == 0 && text.size() + 3 <= length) {
            text += "\r\n";
            lineLength = 0;
            continue;
        }
        text += kLetters[random.Next() % (sizeof kLetters - 1)];
        ++lineLength;
    }
    // No white space at the end, and no CR without its LF.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    while (text.size() < length) text += 'z';
    return text;
}

}  // namespace gui
