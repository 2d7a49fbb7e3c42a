// Sealed messages in an arbitrary file, as unseal meets whatever a user
// opens: unsealing reads only inside the file and never changes it; and
// where the file can carry a message, one sealed into it comes back and
// changes only samples, each by at most 1. The key derivation runs one
// PBKDF2 iteration (QuickKdfCrypto); the format is otherwise the real one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "platform_crypto.h"
#include "sealed_message.h"
#include "sealed_support.h"

MORVANE_FUZZ_DROP_MESSAGES

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QuickKdfCrypto crypto(PlatformCrypto());
    const std::string passPhrase = "fuzzing pass phrase";
    fuzz::ExactBuffer file(data, size);

    std::string message;
    CarrierVerdict carrier;
    const UnsealStatus opened = UnsealMessageFromBitmap(file.data(), size, passPhrase, crypto,
                                                        SealProgress(), message, carrier);
    FUZZ_CHECK(size == 0 || std::memcmp(file.data(), data, size) == 0,
               "unsealing changed the file");
    FUZZ_CHECK(opened != UnsealStatus::kPlatformFailure, "the platform failed");
    FUZZ_CHECK((opened == UnsealStatus::kNotACarrier) == (carrier != CarrierVerdict::kSafe),
               "the carrier verdict and the result disagree");
    if (carrier != CarrierVerdict::kSafe) {
        return 0;
    }

    // The message: the file's last bytes, as many as fit (at most 64).
    const std::string secret(reinterpret_cast<const char*>(data) + (size > 64 ? size - 64 : 0),
                             size > 64 ? 64 : size);
    SeededRandom random(size);
    const SealStatus sealed =
        SealMessageInBitmap(file.data(), size, secret, passPhrase,
                            SealServices{crypto, random, SealProgress()}, carrier);
    if (sealed != SealStatus::kSealed) {
        FUZZ_CHECK(sealed == SealStatus::kTooLong || sealed == SealStatus::kEmptyMessage,
                   "an unexpected refusal");
        FUZZ_CHECK(size == 0 || std::memcmp(file.data(), data, size) == 0,
                   "a refused seal changed the file");
        return 0;
    }
    for (size_t i = 0; i < size; ++i) {
        FUZZ_CHECK(std::abs(int(file.data()[i]) - int(data[i])) <= 1,
                   "a byte changed by more than 1");
    }
    FUZZ_CHECK(UnsealMessageFromBitmap(file.data(), size, passPhrase, crypto, SealProgress(),
                                       message, carrier) == UnsealStatus::kOpened &&
                   message == secret,
               "a sealed message does not come back");
    return 0;
}
