// ECB over whole buffers, several blocks at a time.
//
// One Blowfish block is a chain of 16 rounds, each waiting for the four
// S-box look-ups of the one before, so a lone block leaves the processor
// idle most of the time. ECB blocks are independent of each other: running
// eight of them side by side, round by round, lets the look-ups of one block
// overlap those of the others (eight measured faster than four; the sixteen
// halves still fit the registers of x86-64 with little spilling). The result
// is exactly that of EncryptBlock and DecryptBlock applied to each block in
// turn; a tail of fewer than eight blocks goes through them one by one.
#include <cstddef>

#include "blowfish.h"
#include "blowfish_rounds.h"
#include "byte_order.h"

namespace {

constexpr uint32_t kLanes = 8;

using blowfish_rounds::F;

// One double round (see blowfish_rounds.h) on every lane: b ^= pb ^ F(a),
// then a ^= pa ^ F(b).
#define MORVANE_DOUBLE_ROUND(pb, pa)  \
    do {                              \
        const uint32_t pbWord = (pb); \
        b0 ^= pbWord;                 \
        b1 ^= pbWord;                 \
        b2 ^= pbWord;                 \
        b3 ^= pbWord;                 \
        b4 ^= pbWord;                 \
        b5 ^= pbWord;                 \
        b6 ^= pbWord;                 \
        b7 ^= pbWord;                 \
        b0 ^= F(s, a0);               \
        b1 ^= F(s, a1);               \
        b2 ^= F(s, a2);               \
        b3 ^= F(s, a3);               \
        b4 ^= F(s, a4);               \
        b5 ^= F(s, a5);               \
        b6 ^= F(s, a6);               \
        b7 ^= F(s, a7);               \
        const uint32_t paWord = (pa); \
        a0 ^= paWord;                 \
        a1 ^= paWord;                 \
        a2 ^= paWord;                 \
        a3 ^= paWord;                 \
        a4 ^= paWord;                 \
        a5 ^= paWord;                 \
        a6 ^= paWord;                 \
        a7 ^= paWord;                 \
        a0 ^= F(s, b0);               \
        a1 ^= F(s, b1);               \
        a2 ^= F(s, b2);               \
        a3 ^= F(s, b3);               \
        a4 ^= F(s, b4);               \
        a5 ^= F(s, b5);               \
        a6 ^= F(s, b6);               \
        a7 ^= F(s, b7);               \
    } while (0)

}  // namespace

void CBlowfish::EncryptBlocksEcb(const unsigned char* input, unsigned char* output,
                                 uint32_t blockCount) const {
    const uint32_t(&p)[18] = m_pArray;
    const uint32_t(&s)[4][256] = m_sBoxes;
    uint32_t block = 0;
    for (; blockCount - block >= kLanes; block += kLanes) {
        // All eight blocks are read before any is written: in-place safe.
        const unsigned char* in = input + 8 * size_t{block};
        uint32_t a0 = LoadBigEndian32(in + 0) ^ p[0], b0 = LoadBigEndian32(in + 4);
        uint32_t a1 = LoadBigEndian32(in + 8) ^ p[0], b1 = LoadBigEndian32(in + 12);
        uint32_t a2 = LoadBigEndian32(in + 16) ^ p[0], b2 = LoadBigEndian32(in + 20);
        uint32_t a3 = LoadBigEndian32(in + 24) ^ p[0], b3 = LoadBigEndian32(in + 28);
        uint32_t a4 = LoadBigEndian32(in + 32) ^ p[0], b4 = LoadBigEndian32(in + 36);
        uint32_t a5 = LoadBigEndian32(in + 40) ^ p[0], b5 = LoadBigEndian32(in + 44);
        uint32_t a6 = LoadBigEndian32(in + 48) ^ p[0], b6 = LoadBigEndian32(in + 52);
        uint32_t a7 = LoadBigEndian32(in + 56) ^ p[0], b7 = LoadBigEndian32(in + 60);
        MORVANE_DOUBLE_ROUND(p[1], p[2]);
        MORVANE_DOUBLE_ROUND(p[3], p[4]);
        MORVANE_DOUBLE_ROUND(p[5], p[6]);
        MORVANE_DOUBLE_ROUND(p[7], p[8]);
        MORVANE_DOUBLE_ROUND(p[9], p[10]);
        MORVANE_DOUBLE_ROUND(p[11], p[12]);
        MORVANE_DOUBLE_ROUND(p[13], p[14]);
        MORVANE_DOUBLE_ROUND(p[15], p[16]);
        unsigned char* out = output + 8 * size_t{block};
        StoreBigEndian32(b0 ^ p[17], out + 0), StoreBigEndian32(a0, out + 4);
        StoreBigEndian32(b1 ^ p[17], out + 8), StoreBigEndian32(a1, out + 12);
        StoreBigEndian32(b2 ^ p[17], out + 16), StoreBigEndian32(a2, out + 20);
        StoreBigEndian32(b3 ^ p[17], out + 24), StoreBigEndian32(a3, out + 28);
        StoreBigEndian32(b4 ^ p[17], out + 32), StoreBigEndian32(a4, out + 36);
        StoreBigEndian32(b5 ^ p[17], out + 40), StoreBigEndian32(a5, out + 44);
        StoreBigEndian32(b6 ^ p[17], out + 48), StoreBigEndian32(a6, out + 52);
        StoreBigEndian32(b7 ^ p[17], out + 56), StoreBigEndian32(a7, out + 60);
    }
    for (; block < blockCount; ++block) {
        BLOCK64 one;
        PackBlock(input + 8 * size_t{block}, one);
        EncryptBlock(one);
        UnpackBlock(one, output + 8 * size_t{block});
    }
}

void CBlowfish::DecryptBlocksEcb(const unsigned char* input, unsigned char* output,
                                 uint32_t blockCount) const {
    const uint32_t(&p)[18] = m_pArray;
    const uint32_t(&s)[4][256] = m_sBoxes;
    uint32_t block = 0;
    for (; blockCount - block >= kLanes; block += kLanes) {
        const unsigned char* in = input + 8 * size_t{block};
        uint32_t a0 = LoadBigEndian32(in + 0) ^ p[17], b0 = LoadBigEndian32(in + 4);
        uint32_t a1 = LoadBigEndian32(in + 8) ^ p[17], b1 = LoadBigEndian32(in + 12);
        uint32_t a2 = LoadBigEndian32(in + 16) ^ p[17], b2 = LoadBigEndian32(in + 20);
        uint32_t a3 = LoadBigEndian32(in + 24) ^ p[17], b3 = LoadBigEndian32(in + 28);
        uint32_t a4 = LoadBigEndian32(in + 32) ^ p[17], b4 = LoadBigEndian32(in + 36);
        uint32_t a5 = LoadBigEndian32(in + 40) ^ p[17], b5 = LoadBigEndian32(in + 44);
        uint32_t a6 = LoadBigEndian32(in + 48) ^ p[17], b6 = LoadBigEndian32(in + 52);
        uint32_t a7 = LoadBigEndian32(in + 56) ^ p[17], b7 = LoadBigEndian32(in + 60);
        MORVANE_DOUBLE_ROUND(p[16], p[15]);
        MORVANE_DOUBLE_ROUND(p[14], p[13]);
        MORVANE_DOUBLE_ROUND(p[12], p[11]);
        MORVANE_DOUBLE_ROUND(p[10], p[9]);
        MORVANE_DOUBLE_ROUND(p[8], p[7]);
        MORVANE_DOUBLE_ROUND(p[6], p[5]);
        MORVANE_DOUBLE_ROUND(p[4], p[3]);
        MORVANE_DOUBLE_ROUND(p[2], p[1]);
        unsigned char* out = output + 8 * size_t{block};
        StoreBigEndian32(b0 ^ p[0], out + 0), StoreBigEndian32(a0, out + 4);
        StoreBigEndian32(b1 ^ p[0], out + 8), StoreBigEndian32(a1, out + 12);
        StoreBigEndian32(b2 ^ p[0], out + 16), StoreBigEndian32(a2, out + 20);
        StoreBigEndian32(b3 ^ p[0], out + 24), StoreBigEndian32(a3, out + 28);
        StoreBigEndian32(b4 ^ p[0], out + 32), StoreBigEndian32(a4, out + 36);
        StoreBigEndian32(b5 ^ p[0], out + 40), StoreBigEndian32(a5, out + 44);
        StoreBigEndian32(b6 ^ p[0], out + 48), StoreBigEndian32(a6, out + 52);
        StoreBigEndian32(b7 ^ p[0], out + 56), StoreBigEndian32(a7, out + 60);
    }
    for (; block < blockCount; ++block) {
        BLOCK64 one;
        PackBlock(input + 8 * size_t{block}, one);
        DecryptBlock(one);
        UnpackBlock(one, output + 8 * size_t{block});
    }
}
