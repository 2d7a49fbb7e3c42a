// The layout of a hidden record, written out bit by bit and independently of
// the core's codec, for tests that check or craft images. A record at data
// offset `offset` holding n data bytes has its 32-bit length field in the
// LSBs of the 32 bytes before the offset (bit k in byte offset - 32 + k) and
// bit j of its data byte p in the LSB of byte offset + 8p + 9j.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bytes.h"

// The 32-bit value in the LSBs of bytes position .. position + 31, bit k in
// byte position + k. Throws std::out_of_range past `size`.
uint32_t LsbWord(const unsigned char* image, size_t size, size_t position);
// Puts `value` there, leaving the other bits of those bytes as they are.
void PutLsbWord(unsigned char* image, size_t size, size_t position, uint32_t value);

// The n data bytes of the record at `offset`, gathered bit by bit. Throws
// std::out_of_range past `size`.
Bytes GatherRecordData(const unsigned char* image, size_t size, size_t offset, size_t n);

// Puts the n bytes of `data` there as the record at `offset`: bit j of byte
// p into the LSB of byte offset + 8p + 9j. Throws std::out_of_range past `size`.
void ScatterRecordData(unsigned char* image, size_t size, size_t offset, const unsigned char* data,
                       size_t n);

inline uint32_t LsbWord(const Bytes& image, size_t position) {
    return LsbWord(image.data(), image.size(), position);
}
inline void PutLsbWord(Bytes& image, size_t position, uint32_t value) {
    PutLsbWord(image.data(), image.size(), position, value);
}
inline Bytes GatherRecordData(const Bytes& image, size_t offset, size_t n) {
    return GatherRecordData(image.data(), image.size(), offset, n);
}

// The data bytes a record holds for a text of `length` bytes: the next
// multiple of 8.
inline uint64_t StoredLength(uint64_t length) { return (length + 7) / 8 * 8; }

// True when byte `index` belongs to the record at `offset` holding `count`
// data bytes: its length field or one of its 8 * count data positions.
bool IsRecordByte(int64_t index, int64_t offset, uint64_t count);
