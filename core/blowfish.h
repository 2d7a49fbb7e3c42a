// Blowfish block cipher (64-bit block, 16 rounds) with ECB, CBC and CFB
// buffer modes. Pure computation over memory; no platform headers.
#pragma once

#include <cstdint>

// One cipher block: two 32-bit halves, big-endian against the bytes.
struct BLOCK64 {
    uint32_t left;
    uint32_t right;
};

// Packs 8 bytes into a block: left = bytes 0..3, right = bytes 4..7, each
// with its first byte most significant.
void PackBlock(const unsigned char* input, BLOCK64& block);
// Writes a block back as 8 bytes, in the same order as PackBlock reads them.
void UnpackBlock(const BLOCK64& block, unsigned char* output);

class CBlowfish {
public:
    // Chaining modes; any other value behaves as ECB.
    enum { ECB = 0, CBC = 1, CFB = 2 };

    // Builds the key schedule. Keys longer than 56 bytes are cut to 56.
    // Throws std::invalid_argument("Incorrect key length") for keyLength 0.
    CBlowfish(const unsigned char* key, uint32_t keyLength, const BLOCK64& initialVector);

    void EncryptBlock(BLOCK64& block) const;
    void DecryptBlock(BLOCK64& block) const;
    uint32_t RoundFunction(uint32_t x) const;

    // Encrypts or decrypts `length` bytes from `input` to `output` (which may
    // be the same buffer). Every call starts its chain from the initial
    // vector. Throws std::invalid_argument("Incorrect buffer length") when
    // length is 0 or not a multiple of 8; nothing is written then.
    void EncryptBuffer(const unsigned char* input, unsigned char* output, uint32_t length,
                       int mode) const;
    void DecryptBuffer(const unsigned char* input, unsigned char* output, uint32_t length,
                       int mode) const;

private:
    // ECB over blockCount whole blocks, eight at a time (blowfish_ecb_fast.cpp);
    // the same bytes as EncryptBlock or DecryptBlock on each block in turn.
    void EncryptBlocksEcb(const unsigned char* input, unsigned char* output,
                          uint32_t blockCount) const;
    void DecryptBlocksEcb(const unsigned char* input, unsigned char* output,
                          uint32_t blockCount) const;

    BLOCK64 m_initialVector;
    BLOCK64 m_chain;
    uint32_t m_pArray[18];
    uint32_t m_sBoxes[4][256];
};
