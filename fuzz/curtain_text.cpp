// Curtains an arbitrary text at any data offset (any signed 32-bit value)
// into an arbitrary buffer. The system only uses offsets 100 and 320; any
// other offset must still never write outside the buffer nor change more
// than the LSBs of the record's own bytes. For offsets 32..944 a record
// written must read back.
// Input (FuzzedDataProvider): text, offset, buffer length, filling bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"

MORVANE_FUZZ_DROP_MESSAGES

namespace {

constexpr size_t kMaxTextLength = 3000;
constexpr uint32_t kMaxImageLength = 32 * 1024;
constexpr int32_t kLowestOffset = 32;
constexpr int32_t kHighestOffset = 944;
constexpr int64_t kMargin = 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string text = input.ConsumeRandomLengthString(kMaxTextLength);
    // Mostly offsets near the records' region, sometimes any value at all.
    const int32_t offset = input.ConsumeBool() ? input.ConsumeIntegral<int32_t>()
                                               : input.ConsumeIntegralInRange<int32_t>(-64, 2048);
    const uint32_t length = input.ConsumeIntegralInRange<uint32_t>(0, kMaxImageLength);
    const std::vector<uint8_t> pattern = input.ConsumeRemainingBytes<uint8_t>();
    std::vector<uint8_t> before(length, 0xA5);
    for (uint32_t i = 0; i < length && !pattern.empty(); ++i) {
        before[i] = pattern[i % pattern.size()];
    }

    fuzz::ExactBuffer image(before.data(), before.size());
    const int32_t result = CurtainText(image.data(), image.length(), offset, text);
    FUZZ_CHECK(result == 1 || result == -1, "CurtainText gave neither 1 nor -1");

    const uint64_t count = fuzz::StoredLength(text.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const unsigned changed = image.data()[i] ^ before[i];
        FUZZ_CHECK((changed & 0xFEu) == 0, "CurtainText changed bits 1..7 of a byte");
        FUZZ_CHECK(changed == 0 || fuzz::IsRecordByte(int64_t(i), offset, count),
                   "CurtainText changed a byte outside its record");
    }

    if (offset < kLowestOffset || offset > kHighestOffset) {
        return 0;
    }
    const bool fits = !text.empty() && int64_t(length) >= 8 * int64_t(count) + kMargin;
    FUZZ_CHECK((result == 1) == fits, "CurtainText succeeded or failed against the sizes");
    if (result == 1) {
        FUZZ_CHECK(
            UncurtainText(image.data(), image.length(), offset) == fuzz::ExpectedReadBack(text),
            "a curtained text does not read back");
    }
    return 0;
}
