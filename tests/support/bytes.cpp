#include "bytes.h"

#include <random>
#include <stdexcept>

#include "byte_order.h"

Bytes RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 generator(seed);
    Bytes bytes(size);
    for (auto& byte : bytes) {
        byte = static_cast<unsigned char>(generator());
    }
    return bytes;
}

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string ToHex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

void PutLittleEndian(Bytes& bytes, size_t at, uint64_t value, int width) {
    if (at > bytes.size() || bytes.size() - at < static_cast<size_t>(width)) {
        throw std::out_of_range("PutLittleEndian past the end of the bytes");
    }
    switch (width) {
        case 2:
            StoreLittleEndian16(static_cast<uint32_t>(value), &bytes[at]);
            return;
        case 4:
            StoreLittleEndian32(static_cast<uint32_t>(value), &bytes[at]);
            return;
        case 8:
            StoreLittleEndian64(value, &bytes[at]);
            return;
        default:
            throw std::invalid_argument("PutLittleEndian takes 2, 4 or 8 bytes");
    }
}
