// The sealed format's constants: every number and label a second
// implementation needs, in one place. docs/sealed-format.md explains them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "crypto_primitives.h"

namespace sealed {

constexpr unsigned char kVersion = 1;

// The pass phrase: every byte counts.
constexpr size_t kMinPassPhraseBytes = 10;
constexpr size_t kMaxPassPhraseBytes = 1024;

// The fixed block: the salt, then the work factor field (little-endian),
// one bit per fixed position.
constexpr size_t kSaltBytes = 16;
constexpr size_t kWorkFactorFieldBytes = 2;
constexpr size_t kFixedBlockBytes = kSaltBytes + kWorkFactorFieldBytes;
constexpr uint32_t kFixedPositions = 8 * kFixedBlockBytes;  // 144

// PBKDF2 iterations = kMinIterations + kIterationStep * field. Every field
// value names a work factor inside [kMinIterations, kMaxIterations], so a
// crafted picture cannot ask a reader for more, and a writer draws the field
// at random, so that its bits look like the rest of the picture's.
// About 0.3 to 0.5 s of one core of the machine the format was made on.
constexpr uint32_t kMinIterations = 1000000;
constexpr uint32_t kIterationStep = 1;
constexpr uint32_t kMaxIterations = kMinIterations + kIterationStep * 0xFFFFu;  // 1,065,535

// The header at the first keyed positions: the version and the message
// length (little-endian), hidden under a mask derived from the key.
constexpr size_t kHeaderBytes = 5;
// The associated data: version, work factor field, salt, message length.
constexpr size_t kAssociatedDataBytes = 1 + kWorkFactorFieldBytes + kSaltBytes + 4;
// Keyed bytes besides the message: header, nonce, tag.
constexpr size_t kKeyedOverheadBytes = kHeaderBytes + kGcmNonceBytes + kGcmTagBytes;  // 33

// Labels of the keys derived from the pass phrase's key (HMAC-SHA256), and
// the public key of the fixed positions' stream (exactly 32 bytes).
extern const char kEncryptionLabel[];    // "Morvane sealed 1 encryption"
extern const char kPlacementLabel[];     // "Morvane sealed 1 placement"
extern const char kHeaderMaskLabel[];    // "Morvane sealed 1 header"
extern const char kFixedPositionsKey[];  // "Morvane sealed 1 fixed positions"

// The position streams: AES-256-GCM of blocks of kStreamChunkBytes zero
// bytes under the stream's key, the nonce of block c being c as a 96-bit
// big-endian number; the ciphertexts follow one another, the tags are
// dropped.
constexpr size_t kStreamChunkBytes = 4096;

// The share of samples that a message "for low detectability" may change
// the bit of: about 0.05 bits per sample.
constexpr double kLowDetectabilityBitsPerSample = 0.05;

}  // namespace sealed
