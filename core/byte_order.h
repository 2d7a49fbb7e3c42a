// Unaligned loads and stores of integers in a fixed byte order, whatever the
// host's: the cipher's blocks are big-endian, bitmap headers and the record
// codec's words little-endian.
//
// The 64-bit forms sit in the record codec's inner loops: on a
// little-endian host compiled by GCC or Clang they are single moves (plus a
// byte swap for big-endian); elsewhere every form is assembled byte by byte,
// which gives the same values on any host.
#pragma once

#include <cstdint>
#include <cstring>

inline uint32_t LoadLittleEndian16(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8);
}

inline uint32_t LoadLittleEndian32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

inline void StoreLittleEndian16(uint32_t value, unsigned char* p) {
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
}

inline void StoreLittleEndian32(uint32_t value, unsigned char* p) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

inline uint32_t LoadBigEndian16(const unsigned char* p) {
    return (uint32_t{p[0]} << 8) | uint32_t{p[1]};
}

inline uint32_t LoadBigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

inline void StoreBigEndian32(uint32_t value, unsigned char* p) {
    p[0] = static_cast<unsigned char>(value >> 24);
    p[1] = static_cast<unsigned char>(value >> 16);
    p[2] = static_cast<unsigned char>(value >> 8);
    p[3] = static_cast<unsigned char>(value);
}

#if defined(__GNUC__) && defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline uint64_t LoadLittleEndian64(const unsigned char* p) {
    uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

inline uint64_t LoadBigEndian64(const unsigned char* p) {
    return __builtin_bswap64(LoadLittleEndian64(p));
}

inline void StoreLittleEndian64(uint64_t value, unsigned char* p) {
    std::memcpy(p, &value, sizeof value);
}
#else
inline uint64_t LoadLittleEndian64(const unsigned char* p) {
    return uint64_t{LoadLittleEndian32(p)} | (uint64_t{LoadLittleEndian32(p + 4)} << 32);
}

inline uint64_t LoadBigEndian64(const unsigned char* p) {
    return (uint64_t{LoadBigEndian32(p)} << 32) | uint64_t{LoadBigEndian32(p + 4)};
}

inline void StoreLittleEndian64(uint64_t value, unsigned char* p) {
    StoreLittleEndian32(static_cast<uint32_t>(value), p);
    StoreLittleEndian32(static_cast<uint32_t>(value >> 32), p + 4);
}
#endif
