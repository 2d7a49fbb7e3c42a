#include "record_layout.h"

#include <stdexcept>

namespace {

void RequireInside(size_t size, size_t first, size_t count) {
    if (first > size || count > size - first) {
        throw std::out_of_range("record layout: bytes outside the image");
    }
}

// The bytes the data of a record of n bytes at `offset` spans: 8n + 56.
void RequireRecordInside(size_t size, size_t offset, size_t n) {
    if (n > size / 8) {
        throw std::out_of_range("record layout: more data than the image holds");
    }
    if (n != 0) {
        RequireInside(size, offset, 8 * (n - 1) + 9 * 7 + 1);
    }
}

}  // namespace

uint32_t LsbWord(const unsigned char* image, size_t size, size_t position) {
    RequireInside(size, position, 32);
    uint32_t value = 0;
    for (int k = 0; k < 32; ++k) {
        value |= static_cast<uint32_t>(image[position + k] & 1u) << k;
    }
    return value;
}

void PutLsbWord(unsigned char* image, size_t size, size_t position, uint32_t value) {
    RequireInside(size, position, 32);
    for (int k = 0; k < 32; ++k) {
        unsigned char& byte = image[position + k];
        byte = static_cast<unsigned char>((byte & 0xFE) | ((value >> k) & 1));
    }
}

Bytes GatherRecordData(const unsigned char* image, size_t size, size_t offset, size_t n) {
    RequireRecordInside(size, offset, n);
    Bytes data(n);
    for (size_t p = 0; p < n; ++p) {
        unsigned value = 0;
        for (unsigned j = 0; j < 8; ++j) {
            value |= static_cast<unsigned>(image[offset + 8 * p + 9 * j] & 1u) << j;
        }
        data[p] = static_cast<unsigned char>(value);
    }
    return data;
}

void ScatterRecordData(unsigned char* image, size_t size, size_t offset, const unsigned char* data,
                       size_t n) {
    RequireRecordInside(size, offset, n);
    for (size_t p = 0; p < n; ++p) {
        for (unsigned j = 0; j < 8; ++j) {
            unsigned char& byte = image[offset + 8 * p + 9 * j];
            byte = static_cast<unsigned char>((byte & 0xFE) | ((data[p] >> j) & 1));
        }
    }
}

bool IsRecordByte(int64_t index, int64_t offset, uint64_t count) {
    if (index >= offset - 32 && index < offset) {
        return true;
    }
    const int64_t distance = index - offset;
    if (distance < 0) {
        return false;
    }
    const int64_t p = distance / 8 - distance % 8;
    return p >= 0 && static_cast<uint64_t>(p) < count;
}
