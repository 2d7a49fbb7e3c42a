#include "sealed_message.h"

#include <cstring>
#include <vector>

#include "sealed_format.h"
#include "sealed_placement.h"
#include "sealed_stream.h"

namespace {

using sealed::kFixedBlockBytes;
using sealed::kFixedPositions;
using sealed::kHeaderBytes;
using sealed::kKeyedOverheadBytes;
using sealed::kSaltBytes;

template <typename T>
void Wipe(T* bytes, size_t length) {
    volatile T* p = bytes;
    for (size_t i = 0; i < length; ++i) {
        p[i] = 0;
    }
}

const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

void PutLittle32(unsigned char* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        at[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

uint32_t GetLittle32(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

bool PassPhraseLengthAllowed(const std::string& passPhrase) {
    return passPhrase.size() >= sealed::kMinPassPhraseBytes &&
           passPhrase.size() <= sealed::kMaxPassPhraseBytes;
}

// The salt and the work factor field, as they sit in the fixed block.
struct FixedBlock {
    unsigned char bytes[kFixedBlockBytes];

    const unsigned char* Salt() const { return bytes; }
    const unsigned char* WorkFactorField() const { return bytes + kSaltBytes; }
    uint32_t Iterations() const {
        const uint32_t field = static_cast<uint32_t>(bytes[kSaltBytes]) |
                               static_cast<uint32_t>(bytes[kSaltBytes + 1]) << 8;
        return sealed::kMinIterations + sealed::kIterationStep * field;
    }
};

// The keys of one sealed message, derived from the pass phrase.
class DerivedKeys {
public:
    ~DerivedKeys() {
        Wipe(encryption, sizeof encryption);
        Wipe(placement, sizeof placement);
        Wipe(headerMask, sizeof headerMask);
    }

    bool Derive(const CryptoPrimitives& crypto, const std::string& passPhrase,
                const FixedBlock& fixed, const SealProgress& progress) {
        const uint32_t iterations = fixed.Iterations();
        if (iterations < sealed::kMinIterations || iterations > sealed::kMaxIterations) {
            return false;  // cannot happen with a 16-bit field; kept as the reader's guard
        }
        unsigned char master[kAes256KeyBytes];
        if (progress) {
            progress(SealStep::kKeyDerivationStarted);
        }
        bool ok = crypto.DerivePbkdf2HmacSha256(Bytes(passPhrase), passPhrase.size(), fixed.Salt(),
                                                kSaltBytes, iterations, master, sizeof master);
        if (progress) {
            progress(SealStep::kKeyDerivationFinished);
        }
        unsigned char mask[kSha256Bytes];
        ok = ok && Expand(crypto, master, sealed::kEncryptionLabel, encryption) &&
             Expand(crypto, master, sealed::kPlacementLabel, placement) &&
             Expand(crypto, master, sealed::kHeaderMaskLabel, mask);
        std::memcpy(headerMask, mask, kHeaderBytes);
        Wipe(mask, sizeof mask);
        Wipe(master, sizeof master);
        return ok;
    }

    unsigned char encryption[kAes256KeyBytes] = {};
    unsigned char placement[kAes256KeyBytes] = {};
    unsigned char headerMask[kHeaderBytes] = {};

private:
    static bool Expand(const CryptoPrimitives& crypto, const unsigned char* master,
                       const char* label, unsigned char* key) {
        return crypto.HmacSha256(master, kAes256KeyBytes,
                                 reinterpret_cast<const unsigned char*>(label), std::strlen(label),
                                 key);
    }
};

// The associated data: version, work factor field, salt, message length.
void AssociatedData(const FixedBlock& fixed, uint32_t messageLength,
                    unsigned char out[sealed::kAssociatedDataBytes]) {
    out[0] = sealed::kVersion;
    std::memcpy(out + 1, fixed.WorkFactorField(), sealed::kWorkFactorFieldBytes);
    std::memcpy(out + 1 + sealed::kWorkFactorFieldBytes, fixed.Salt(), kSaltBytes);
    PutLittle32(out + 1 + sealed::kWorkFactorFieldBytes + kSaltBytes, messageLength);
}

// The bits of `data`, least significant first, go one to a sample.
void ReadBits(const PixelSamples& samples, const uint32_t* positions, unsigned char* data,
              size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) {
        unsigned value = 0;
        for (unsigned bit = 0; bit < 8; ++bit) {
            value |= (samples.Get(positions[8 * i + bit]) & 1u) << bit;
        }
        data[i] = static_cast<unsigned char>(value);
    }
}

// Gives each sample whose low bit differs from its data bit a change of +1 or
// -1, the direction taken from `directions` (one random bit per change), and
// +1 at 0, -1 at 255. Returns the number of direction bits used.
size_t WriteBits(PixelSamples& samples, const uint32_t* positions, const unsigned char* data,
                 size_t bytes, const unsigned char* directions, size_t directionBit) {
    for (size_t i = 0; i < 8 * bytes; ++i) {
        const unsigned bit = (data[i / 8] >> (i % 8)) & 1u;
        const uint32_t at = positions[i];
        const unsigned char value = samples.Get(at);
        if ((value & 1u) == bit) {
            continue;
        }
        const bool up = (directions[directionBit / 8] >> (directionBit % 8)) & 1u;
        ++directionBit;
        if (value == 0 || (up && value != 255)) {
            samples.Set(at, static_cast<unsigned char>(value + 1));
        } else {
            samples.Set(at, static_cast<unsigned char>(value - 1));
        }
    }
    return directionBit;
}

// The next `count` keyed positions.
bool TakeKeyedPositions(KeyedSamplePositions& keyed, size_t count,
                        std::vector<uint32_t>& positions) {
    positions.reserve(positions.size() + count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t sample = 0;
        if (!keyed.Next(sample)) {
            return false;
        }
        positions.push_back(sample);
    }
    return true;
}

}  // namespace

SealedCapacity SealedCapacityOf(uint32_t sampleCount) {
    SealedCapacity capacity;
    if (sampleCount < 2 * kFixedPositions) {
        return capacity;
    }
    const uint64_t keyedBytes = (sampleCount - kFixedPositions) / 8;
    if (keyedBytes <= kKeyedOverheadBytes) {
        return capacity;
    }
    capacity.largest = keyedBytes - kKeyedOverheadBytes;
    const uint64_t lowBits =
        static_cast<uint64_t>(sealed::kLowDetectabilityBitsPerSample * sampleCount);
    if (lowBits > kFixedPositions) {
        const uint64_t lowBytes = (lowBits - kFixedPositions) / 8;
        if (lowBytes > kKeyedOverheadBytes) {
            capacity.lowDetectability = lowBytes - kKeyedOverheadBytes;
        }
    }
    if (capacity.lowDetectability > capacity.largest) {
        capacity.lowDetectability = capacity.largest;
    }
    return capacity;
}

SealStatus SealIntoSamples(PixelSamples& samples, const std::string& message,
                           const std::string& passPhrase, const SealServices& services) {
    if (!PassPhraseLengthAllowed(passPhrase)) {
        return SealStatus::kPassPhraseRefused;
    }
    if (message.empty()) {
        return SealStatus::kEmptyMessage;
    }
    const uint32_t sampleCount = samples.Count();
    if (message.size() > SealedCapacityOf(sampleCount).largest) {
        return SealStatus::kTooLong;
    }
    const CryptoPrimitives& crypto = services.crypto;
    std::vector<uint32_t> fixedPositions;
    if (!FixedSamplePositions(crypto, sampleCount, fixedPositions)) {
        return SealStatus::kPlatformFailure;
    }

    // Everything that can fail comes first; the samples change last.
    FixedBlock fixed;
    unsigned char nonce[kGcmNonceBytes];
    if (!services.random.Fill(fixed.bytes, kFixedBlockBytes) ||
        !services.random.Fill(nonce, kGcmNonceBytes)) {
        return SealStatus::kPlatformFailure;
    }
    DerivedKeys keys;
    if (!keys.Derive(crypto, passPhrase, fixed, services.progress)) {
        return SealStatus::kPlatformFailure;
    }

    const uint32_t length = static_cast<uint32_t>(message.size());
    unsigned char aad[sealed::kAssociatedDataBytes];
    AssociatedData(fixed, length, aad);
    // The keyed payload: masked header, nonce, ciphertext, tag.
    std::vector<unsigned char> payload(kKeyedOverheadBytes + message.size());
    payload[0] = sealed::kVersion;
    PutLittle32(&payload[1], length);
    for (size_t i = 0; i < kHeaderBytes; ++i) {
        payload[i] ^= keys.headerMask[i];
    }
    std::memcpy(&payload[kHeaderBytes], nonce, kGcmNonceBytes);
    unsigned char* ciphertext = &payload[kHeaderBytes + kGcmNonceBytes];
    if (!crypto.SealAes256Gcm(keys.encryption, nonce, aad, sizeof aad, Bytes(message),
                              message.size(), ciphertext, ciphertext + message.size())) {
        return SealStatus::kPlatformFailure;
    }

    std::vector<uint32_t> keyedPositions;
    {
        SealedStream stream(crypto, keys.placement);
        KeyedSamplePositions keyed(stream, sampleCount, fixedPositions);
        if (!TakeKeyedPositions(keyed, 8 * payload.size(), keyedPositions)) {
            return SealStatus::kPlatformFailure;
        }
    }
    std::vector<unsigned char> directions((kFixedPositions + keyedPositions.size() + 7) / 8);
    if (!services.random.Fill(directions.data(), directions.size())) {
        return SealStatus::kPlatformFailure;
    }

    const size_t used = WriteBits(samples, fixedPositions.data(), fixed.bytes, kFixedBlockBytes,
                                  directions.data(), 0);
    WriteBits(samples, keyedPositions.data(), payload.data(), payload.size(), directions.data(),
              used);
    Wipe(directions.data(), directions.size());
    return SealStatus::kSealed;
}

UnsealStatus UnsealFromSamples(const PixelSamples& samples, const std::string& passPhrase,
                               const CryptoPrimitives& crypto, const SealProgress& progress,
                               std::string& message) {
    message.clear();
    const uint32_t sampleCount = samples.Count();
    const uint64_t capacity = SealedCapacityOf(sampleCount).largest;
    if (!PassPhraseLengthAllowed(passPhrase) || capacity == 0) {
        return UnsealStatus::kNothingOpens;  // no seal could have been made like this
    }
    std::vector<uint32_t> fixedPositions;
    if (!FixedSamplePositions(crypto, sampleCount, fixedPositions)) {
        return UnsealStatus::kPlatformFailure;
    }
    FixedBlock fixed;
    ReadBits(samples, fixedPositions.data(), fixed.bytes, kFixedBlockBytes);
    DerivedKeys keys;
    if (!keys.Derive(crypto, passPhrase, fixed, progress)) {
        return UnsealStatus::kPlatformFailure;
    }

    SealedStream stream(crypto, keys.placement);
    KeyedSamplePositions keyed(stream, sampleCount, fixedPositions);
    std::vector<uint32_t> positions;
    unsigned char header[kHeaderBytes];
    if (!TakeKeyedPositions(keyed, 8 * kHeaderBytes, positions)) {
        return UnsealStatus::kPlatformFailure;
    }
    ReadBits(samples, positions.data(), header, kHeaderBytes);
    for (size_t i = 0; i < kHeaderBytes; ++i) {
        header[i] ^= keys.headerMask[i];
    }
    const uint32_t length = GetLittle32(header + 1);
    if (header[0] != sealed::kVersion || length == 0 || length > capacity) {
        return UnsealStatus::kNothingOpens;
    }

    // Nonce, ciphertext and tag.
    std::vector<unsigned char> rest(kGcmNonceBytes + size_t{length} + kGcmTagBytes);
    positions.clear();
    if (!TakeKeyedPositions(keyed, 8 * rest.size(), positions)) {
        return UnsealStatus::kPlatformFailure;
    }
    ReadBits(samples, positions.data(), rest.data(), rest.size());
    unsigned char aad[sealed::kAssociatedDataBytes];
    AssociatedData(fixed, length, aad);
    std::string opened(length, '\0');
    const GcmOpenResult result = crypto.OpenAes256Gcm(
        keys.encryption, rest.data(), aad, sizeof aad, rest.data() + kGcmNonceBytes, length,
        rest.data() + kGcmNonceBytes + length, reinterpret_cast<unsigned char*>(&opened[0]));
    if (result == GcmOpenResult::kFailed) {
        return UnsealStatus::kPlatformFailure;
    }
    if (result == GcmOpenResult::kNotAuthentic) {
        return UnsealStatus::kNothingOpens;
    }
    message.swap(opened);
    return UnsealStatus::kOpened;
}

SealStatus SealMessageInBitmap(unsigned char* file, size_t length, const std::string& message,
                               const std::string& passPhrase, const SealServices& services,
                               CarrierVerdict& verdict) {
    const CarrierInspection inspection = InspectCarrier(file, length);
    verdict = SealingVerdict(inspection);
    if (verdict != CarrierVerdict::kSafe) {
        return SealStatus::kNotACarrier;
    }
    BitmapSamples samples(file, inspection.rows);
    return SealIntoSamples(samples, message, passPhrase, services);
}

UnsealStatus UnsealMessageFromBitmap(const unsigned char* file, size_t length,
                                     const std::string& passPhrase, const CryptoPrimitives& crypto,
                                     const SealProgress& progress, std::string& message,
                                     CarrierVerdict& verdict) {
    message.clear();
    const CarrierInspection inspection = InspectCarrier(file, length);
    verdict = SealingVerdict(inspection);
    if (verdict != CarrierVerdict::kSafe) {
        return UnsealStatus::kNotACarrier;
    }
    // Only read through the const view below.
    const BitmapSamples samples(const_cast<unsigned char*>(file), inspection.rows);
    return UnsealFromSamples(samples, passPhrase, crypto, progress, message);
}
