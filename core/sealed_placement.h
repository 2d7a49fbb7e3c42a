// Where the bits of a sealed message go among a picture's N pixel samples.
//
// Fixed positions (the salt and work factor field): the samples are cut into
// kFixedPositions strata of floor(i N / K) .. floor((i + 1) N / K) - 1, and
// stratum i gives one position, drawn from the public stream without the
// stratum's last sample, so that no two fixed positions touch.
//
// Keyed positions (everything else): the free samples (all but the fixed
// ones, in ascending order, numbered 0 .. M - 1) are shuffled by the first
// steps of a Fisher-Yates shuffle driven by the key's stream; step j picks
// r = j + Uniform(M - j), swaps entries j and r, and bit j goes to the free
// sample now at entry j. Only the entries that moved are stored, so memory
// follows the message, not the picture.
#pragma once

#include <cstdint>
#include <vector>

#include "crypto_primitives.h"
#include "sealed_stream.h"

// The fixed positions of a picture of `sampleCount` samples, ascending.
// false when the picture has fewer than 2 * kFixedPositions samples or the
// platform's cipher fails.
bool FixedSamplePositions(const CryptoPrimitives& crypto, uint32_t sampleCount,
                          std::vector<uint32_t>& positions);

class KeyedSamplePositions {
public:
    // `fixed` is FixedSamplePositions' answer for the same `sampleCount`;
    // `stream` is keyed by the placement key and must outlive this object.
    KeyedSamplePositions(SealedStream& stream, uint32_t sampleCount,
                         const std::vector<uint32_t>& fixed);

    // The sample that carries the next bit. false when every free sample is
    // taken or the stream fails.
    bool Next(uint32_t& sample);

private:
    // Entries of the virtual array 0 .. M - 1 that hold another value than
    // their own index, in an open-addressing table.
    uint32_t Entry(uint32_t index) const;
    void SetEntry(uint32_t index, uint32_t value);
    size_t Slot(uint32_t index) const;

    uint32_t FreeToSample(uint32_t freeIndex) const;

    SealedStream& m_stream;
    uint32_t m_freeCount;
    uint32_t m_step = 0;
    std::vector<uint32_t> m_fixedLessRank;  // fixed[k] - k, ascending
    std::vector<uint32_t> m_keys;
    std::vector<uint32_t> m_values;
    size_t m_stored = 0;
};
