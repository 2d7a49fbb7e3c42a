// Moving a record's data bytes into and out of the least significant bits
// of the image bytes that carry them.
//
// The span of a record of n data bytes is the 8n + 56 image bytes from its
// data offset on. Bit j of data byte p is the LSB of span byte 8p + 9j.
// Read the other way, span byte d carries bit d mod 8 of data byte
// floor(d / 8) - (d mod 8) when that lies in 0..n-1, and nothing otherwise:
// the eight span bytes 8g..8g+7 (group g) carry bit 0 of data byte g, bit 1
// of byte g-1, ..., bit 7 of byte g-7. The fast functions work a group (or
// several) at a time instead of a bit at a time; the reference functions
// are the plain bit loops they must match byte for byte.
#pragma once

#include <cstddef>

// Writes the bits of data[0..n) into the span's LSBs. Only bit 0 of the 8n
// span bytes that carry a bit changes: bits 1..7 of every byte, and all of
// the 56 bytes that carry nothing, keep their values. Reads and writes
// span[0 .. 8n+56) and reads data[0 .. n), nothing else.
void ScatterRecordBits(unsigned char* span, const unsigned char* data, size_t n);

// Reads data[0..n) back from the span's LSBs. Reads span[0 .. 8n+56) and
// writes data[0 .. n), nothing else.
void GatherRecordBits(const unsigned char* span, unsigned char* data, size_t n);

// The same, one bit at a time.
void ScatterRecordBitsReference(unsigned char* span, const unsigned char* data, size_t n);
void GatherRecordBitsReference(const unsigned char* span, unsigned char* data, size_t n);

// The instruction sets the fast functions can work with, narrowest first.
// ScatterRecordBits and GatherRecordBits take the widest that this build
// and processor run; tests and benchmarks name each in turn.
enum class LsbCodecPath {
    Words,  // 64-bit words: every build
    Sse2,   // 16 bytes at a time: builds for x86-64 (or x86 with SSE2)
    Avx2,   // 32 bytes at a time: x86-64 with GCC or Clang, on a processor with AVX2
};
bool LsbCodecPathAvailable(LsbCodecPath path);

// The fast functions through one path (through the widest narrower one
// that is available, when it is not). Same bytes by every path.
void ScatterRecordBitsVia(LsbCodecPath path, unsigned char* span, const unsigned char* data,
                          size_t n);
void GatherRecordBitsVia(LsbCodecPath path, const unsigned char* span, unsigned char* data,
                         size_t n);
