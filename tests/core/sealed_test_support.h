// Short ways to seal and unseal a bitmap file in the core tests, with the
// quick key derivation (the known-answer test uses the real one).
#pragma once

#include <string>
#include <vector>

#include "bytes.h"
#include "platform_crypto.h"
#include "sealed_message.h"
#include "sealed_support.h"

class QuickSealing {
public:
    QuickSealing() : m_crypto(PlatformCrypto()) {}

    SealStatus Seal(Bytes& file, const std::string& message, const std::string& passPhrase,
                    RandomSource& random, const SealProgress& progress = SealProgress()) {
        CarrierVerdict carrier;
        return SealMessageInBitmap(file.data(), file.size(), message, passPhrase,
                                   SealServices{m_crypto, random, progress}, carrier);
    }
    SealStatus Seal(Bytes& file, const std::string& message, const std::string& passPhrase) {
        return Seal(file, message, passPhrase, PlatformRandom());
    }

    // The message, or "<status N>" when nothing opened.
    std::string Unseal(const Bytes& file, const std::string& passPhrase,
                       const SealProgress& progress = SealProgress()) {
        std::string message;
        CarrierVerdict carrier;
        const UnsealStatus status = UnsealMessageFromBitmap(file.data(), file.size(), passPhrase,
                                                            m_crypto, progress, message, carrier);
        return status == UnsealStatus::kOpened
                   ? message
                   : "<status " + std::to_string(static_cast<int>(status)) + ">";
    }

    const QuickKdfCrypto& Crypto() const { return m_crypto; }

private:
    QuickKdfCrypto m_crypto;
};

inline std::string NothingOpens() {
    return "<status " + std::to_string(static_cast<int>(UnsealStatus::kNothingOpens)) + ">";
}
inline std::string NotACarrier() {
    return "<status " + std::to_string(static_cast<int>(UnsealStatus::kNotACarrier)) + ">";
}
