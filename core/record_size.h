// How much image a curtained record needs: the one size rule that the codec
// enforces and that the image layout, the window and the command line
// report.
//
// A record of n data bytes ends at offset + 8n + 55; writing one needs an
// image of at least 8n + 1000 bytes, a margin that keeps every data offset
// up to 944 inside the buffer. Computed in 64 bits: n can be as large as
// 2^32 - 8, and 8n does not fit 32 bits.
#pragma once

#include <cstdint>

constexpr int64_t kRecordSizeMargin = 1000;

// The bytes a record stores for a text of `textLength` bytes: the text and
// zero bytes up to the next multiple of 8.
constexpr uint64_t StoredRecordLength(uint64_t textLength) { return (textLength + 7) / 8 * 8; }

// The smallest image that takes a record of `storedLength` data bytes.
constexpr int64_t SmallestImageForRecord(uint64_t storedLength) {
    return 8 * static_cast<int64_t>(storedLength) + kRecordSizeMargin;
}
