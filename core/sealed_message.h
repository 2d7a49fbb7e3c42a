// Sealed messages: a message encrypted under a key derived from the whole
// pass phrase (PBKDF2-HMAC-SHA256, AES-256-GCM) and spread by ±1 changes over
// pixel samples chosen by that key. docs/sealed-format.md describes the
// format; sealed_format.h holds its constants.
//
// Two levels: over any PixelSamples (what a picture format hands over), and
// over a whole bitmap file in memory (what a window or the command line
// holds). Nothing here keeps state between calls; every call is safe on
// any thread with its own buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "bitmap_samples.h"
#include "crypto_primitives.h"
#include "pixel_samples.h"

// The slow step of both directions is the key derivation (a few tenths of
// a second by design); a window can show that it is busy between the two.
enum class SealStep { kKeyDerivationStarted, kKeyDerivationFinished };
using SealProgress = std::function<void(SealStep)>;

struct SealServices {
    const CryptoPrimitives& crypto;
    // The platform's secure random source; tests may inject their own.
    RandomSource& random;
    SealProgress progress;  // may be empty
};

enum class SealStatus {
    kSealed,
    kNotACarrier,  // the picture has no samples to carry it (bitmap level only)
    kEmptyMessage,
    kTooLong,            // more than SealedCapacityOf allows (also: a picture too small)
    kPassPhraseRefused,  // not 10 to 1024 bytes
    kPlatformFailure,    // the random source or a cipher call failed
};

enum class UnsealStatus {
    kOpened,
    kNotACarrier,   // (bitmap level only)
    kNothingOpens,  // no sealed message, or another pass phrase: the two cannot be told apart
    kPlatformFailure,
};

struct SealedCapacity {
    uint64_t largest = 0;           // the longest message that fits, in bytes
    uint64_t lowDetectability = 0;  // the longest that changes about 0.05 bits per sample
};

// What a picture of `sampleCount` samples can carry. It depends on the
// count alone, so it reads the same before and after sealing.
SealedCapacity SealedCapacityOf(uint32_t sampleCount);

// Seals `message` into `samples`. The samples change only when the answer
// is kSealed; then each changed by at most 1.
SealStatus SealIntoSamples(PixelSamples& samples, const std::string& message,
                           const std::string& passPhrase, const SealServices& services);

// Opens the sealed message of `samples` with `passPhrase`. `message` holds
// it after kOpened and is empty otherwise.
UnsealStatus UnsealFromSamples(const PixelSamples& samples, const std::string& passPhrase,
                               const CryptoPrimitives& crypto, const SealProgress& progress,
                               std::string& message);

// The same over a whole bitmap file in memory, changed in place by sealing.
// kNotACarrier when the file's SealingVerdict is not kSafe; `verdict` says
// which it is.
SealStatus SealMessageInBitmap(unsigned char* file, size_t length, const std::string& message,
                               const std::string& passPhrase, const SealServices& services,
                               CarrierVerdict& verdict);
UnsealStatus UnsealMessageFromBitmap(const unsigned char* file, size_t length,
                                     const std::string& passPhrase, const CryptoPrimitives& crypto,
                                     const SealProgress& progress, std::string& message,
                                     CarrierVerdict& verdict);
