#include "blowfish.h"

#include <cstring>
#include <stdexcept>
#include <utility>

#include "blowfish_rounds.h"
#include "blowfish_tables.h"
#include "byte_order.h"

namespace {

constexpr uint32_t kMaxKeyLength = 56;
constexpr int kRounds = 16;

void CheckBufferLength(uint32_t length) {
    if (length == 0 || length % 8 != 0) {
        throw std::invalid_argument("Incorrect buffer length");
    }
}

// Any mode value other than CBC or CFB is treated as ECB.
int NormaliseMode(int mode) {
    return (mode == CBlowfish::CBC || mode == CBlowfish::CFB) ? mode : CBlowfish::ECB;
}

}  // namespace

void PackBlock(const unsigned char* input, BLOCK64& block) {
    block.left = LoadBigEndian32(input);
    block.right = LoadBigEndian32(input + 4);
}

void UnpackBlock(const BLOCK64& block, unsigned char* output) {
    StoreBigEndian32(block.left, output);
    StoreBigEndian32(block.right, output + 4);
}

CBlowfish::CBlowfish(const unsigned char* key, uint32_t keyLength, const BLOCK64& initialVector)
    : m_initialVector(initialVector), m_chain(initialVector) {
    if (keyLength == 0) {
        throw std::invalid_argument("Incorrect key length");
    }
    if (keyLength > kMaxKeyLength) {
        keyLength = kMaxKeyLength;
    }
    std::memcpy(m_pArray, kBlowfishInitialP, sizeof m_pArray);
    std::memcpy(m_sBoxes, kBlowfishInitialS, sizeof m_sBoxes);

    // The key bytes run cyclically through all 18 words; the position is
    // not reset at a word boundary.
    uint32_t keyPosition = 0;
    for (uint32_t& word : m_pArray) {
        uint32_t keyWord = 0;
        for (int i = 0; i < 4; ++i) {
            keyWord = (keyWord << 8) | key[keyPosition];
            if (++keyPosition == keyLength) {
                keyPosition = 0;
            }
        }
        word ^= keyWord;
    }

    // One running block, encrypted under the tables as updated so far,
    // replaces the P-array and then the S-boxes two words at a time
    // (blowfish_key_schedule.cpp).
    blowfish_rounds::ExpandKeySchedule(m_pArray, m_sBoxes);
}

uint32_t CBlowfish::RoundFunction(uint32_t x) const {
    const uint32_t a = m_sBoxes[0][x >> 24];
    const uint32_t b = m_sBoxes[1][(x >> 16) & 0xFF];
    const uint32_t c = m_sBoxes[2][(x >> 8) & 0xFF];
    const uint32_t d = m_sBoxes[3][x & 0xFF];
    return ((a + b) ^ c) + d;
}

void CBlowfish::EncryptBlock(BLOCK64& block) const {
    uint32_t left = block.left;
    uint32_t right = block.right;
    for (int i = 0; i < kRounds; ++i) {
        left ^= m_pArray[i];
        right ^= RoundFunction(left);
        std::swap(left, right);
    }
    std::swap(left, right);  // undo the last exchange
    right ^= m_pArray[16];
    left ^= m_pArray[17];
    block.left = left;
    block.right = right;
}

void CBlowfish::DecryptBlock(BLOCK64& block) const {
    uint32_t left = block.left;
    uint32_t right = block.right;
    for (int i = 17; i > 1; --i) {
        left ^= m_pArray[i];
        right ^= RoundFunction(left);
        std::swap(left, right);
    }
    std::swap(left, right);  // undo the last exchange
    right ^= m_pArray[1];
    left ^= m_pArray[0];
    block.left = left;
    block.right = right;
}

void CBlowfish::EncryptBuffer(const unsigned char* input, unsigned char* output, uint32_t length,
                              int mode) const {
    CheckBufferLength(length);
    mode = NormaliseMode(mode);
    if (mode == ECB) {
        EncryptBlocksEcb(input, output, length / 8);
        return;
    }
    // Every call chains from the initial vector; the object never changes.
    BLOCK64 chain = m_chain;
    for (uint32_t offset = 0; offset < length; offset += 8) {
        BLOCK64 block;
        PackBlock(input + offset, block);
        if (mode == CBC) {
            block.left ^= chain.left;
            block.right ^= chain.right;
            EncryptBlock(block);
            chain = block;
        } else {  // CFB
            EncryptBlock(chain);
            block.left ^= chain.left;
            block.right ^= chain.right;
            chain = block;
        }
        UnpackBlock(block, output + offset);
    }
}

void CBlowfish::DecryptBuffer(const unsigned char* input, unsigned char* output, uint32_t length,
                              int mode) const {
    CheckBufferLength(length);
    mode = NormaliseMode(mode);
    if (mode == ECB) {
        DecryptBlocksEcb(input, output, length / 8);
        return;
    }
    BLOCK64 chain = m_chain;
    for (uint32_t offset = 0; offset < length; offset += 8) {
        BLOCK64 block;
        PackBlock(input + offset, block);
        const BLOCK64 cipher = block;
        if (mode == CBC) {
            DecryptBlock(block);
            block.left ^= chain.left;
            block.right ^= chain.right;
            chain = cipher;
        } else {
            // CFB runs the block cipher forwards in both directions.
            EncryptBlock(chain);
            block.left ^= chain.left;
            block.right ^= chain.right;
            chain = cipher;
        }
        UnpackBlock(block, output + offset);
    }
}
