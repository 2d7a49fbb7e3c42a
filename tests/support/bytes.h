// Byte buffers for test data: reproducible random content, hex text and
// little-endian fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// `size` bytes from std::mt19937 seeded with `seed`: varied in every bit,
// and the same on every run and platform.
Bytes RandomBytes(size_t size, uint32_t seed);

// "0123abcd" -> {0x01, 0x23, 0xab, 0xcd}, and back (upper-case digits).
Bytes FromHex(const std::string& hex);
std::string ToHex(const Bytes& bytes);

// Writes the low `width` (2, 4 or 8) bytes of `value` at `at`, least
// significant first (core/byte_order.h). Throws past the end.
void PutLittleEndian(Bytes& bytes, size_t at, uint64_t value, int width);
