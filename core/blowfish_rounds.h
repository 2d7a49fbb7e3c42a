// The Blowfish rounds written out two at a time, for the loops that run
// many blocks (the interleaved ECB loops) or one block many times in a row
// (the key schedule). They compute exactly what CBlowfish::EncryptBlock and
// DecryptBlock compute; those stay the plain, readable form.
//
// Two rounds without the exchange: with A the block's left half and B its
// right half, round 2k is A ^= P[2k], B ^= F(A) and round 2k + 1 is
// B ^= P[2k + 1], A ^= F(B). Folding each P word into the half that F is
// xored into keeps it off the chain of dependent look-ups from one round to
// the next. Internal to the core: not part of its interface.
#pragma once

#include <cstdint>

// Asks for the eight double rounds to be written out in full: without it
// some compilers keep the loop at -O2, and its counter and branch then sit
// between the look-ups.
#if defined(__GNUC__)
#define MORVANE_UNROLL_ROUNDS _Pragma("GCC unroll 8")
#else
#define MORVANE_UNROLL_ROUNDS
#endif

namespace blowfish_rounds {

inline uint32_t F(const uint32_t (&s)[4][256], uint32_t x) {
    return ((s[0][x >> 24] + s[1][(x >> 16) & 0xFF]) ^ s[2][(x >> 8) & 0xFF]) + s[3][x & 0xFF];
}

// EncryptBlock on (left, right), in place.
inline void Encrypt(const uint32_t (&p)[18], const uint32_t (&s)[4][256], uint32_t& left,
                    uint32_t& right) {
    uint32_t a = left ^ p[0];
    uint32_t b = right;
    MORVANE_UNROLL_ROUNDS
    for (int i = 1; i < 17; i += 2) {
        b ^= p[i];  // off the chain of look-ups: F(a) is xored in last
        b ^= F(s, a);
        a ^= p[i + 1];
        a ^= F(s, b);
    }
    left = b ^ p[17];
    right = a;
}

// DecryptBlock on (left, right), in place: the P-array taken backwards.
inline void Decrypt(const uint32_t (&p)[18], const uint32_t (&s)[4][256], uint32_t& left,
                    uint32_t& right) {
    uint32_t a = left ^ p[17];
    uint32_t b = right;
    MORVANE_UNROLL_ROUNDS
    for (int i = 16; i > 0; i -= 2) {
        b ^= p[i];
        b ^= F(s, a);
        a ^= p[i - 1];
        a ^= F(s, b);
    }
    left = b ^ p[0];
    right = a;
}

// The chained encryptions of the key schedule over tables that already hold
// the initial values with the key mixed into the P-array
// (blowfish_key_schedule.cpp): the fastest way this processor offers, and
// the way that uses no processor-specific instruction. Both give the same
// tables.
void ExpandKeySchedule(uint32_t (&p)[18], uint32_t (&s)[4][256]);
void ExpandKeySchedulePortable(uint32_t (&p)[18], uint32_t (&s)[4][256]);

}  // namespace blowfish_rounds
