// Text files written as UTF-16 (Windows' Notepad saves "Unicode" so): they
// start with a byte-order mark, and every ASCII character carries a zero
// byte, so that reading such a file up to its first zero byte would keep
// one character. The command line turns them into its own 8-bit text
// first.
#pragma once

#include <cstddef>
#include <string>

enum class Utf16Order { kNone, kLittleEndian, kBigEndian };

// The byte order a leading mark announces: FF FE little-endian, FE FF
// big-endian; kNone without a mark.
Utf16Order Utf16ByteOrder(const unsigned char* bytes, size_t size);

struct Utf16Units {
    std::u16string units;          // after the mark, up to (not including) the first zero unit
    size_t unitsInFile = 0;        // every whole unit after the mark
    bool halfUnitDropped = false;  // an odd last byte, which holds no whole unit
};

// The code units of a file that starts with a mark in `order`.
Utf16Units ReadUtf16Units(const unsigned char* bytes, size_t size, Utf16Order order);

// The UTF-8 form of UTF-16 code units. A surrogate without its partner
// becomes U+FFFD; `replaced` counts them.
std::string Utf16ToUtf8(const std::u16string& units, size_t& replaced);
