// Shared pieces of the fuzz targets: a checked assertion that aborts (so
// libFuzzer keeps the input), an exactly sized heap copy of the input (so
// AddressSanitizer sees any read past either end), and an independent model
// of the curtained record used as the oracle for what the core reads back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "blowfish.h"
#include "curtain.h"
#include "message_sink.h"
#include "record_layout.h"

// Aborts with a message when `condition` is false; libFuzzer then stores the
// input as a crash file.
#define FUZZ_CHECK(condition, what)                                                              \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "fuzz check failed at %s:%d: %s\n  (%s)\n", __FILE__, __LINE__, \
                         what, #condition);                                                      \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

// The core reports some failures through the message sink; fuzzing must stay
// silent and fast, so every target drops them.
#define MORVANE_FUZZ_DROP_MESSAGES                                         \
    extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) { \
        SetMessageSink(nullptr);                                           \
        return 0;                                                          \
    }

namespace fuzz {

// A heap block of exactly `size` bytes holding a copy of `data`: one byte
// past the end (or before the start) is a redzone for AddressSanitizer.
class ExactBuffer {
public:
    ExactBuffer(const uint8_t* data, size_t size) : m_bytes(new unsigned char[size]), m_size(size) {
        if (size != 0) {
            std::memcpy(m_bytes.get(), data, size);
        }
    }
    unsigned char* data() { return m_bytes.get(); }
    const unsigned char* data() const { return m_bytes.get(); }
    size_t size() const { return m_size; }
    int32_t length() const { return static_cast<int32_t>(m_size); }

private:
    std::unique_ptr<unsigned char[]> m_bytes;
    size_t m_size;
};

inline bool IsTrailingSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// What a reader gives back for a stored text: everything up to the first
// zero byte, without trailing white space.
inline std::string ExpectedReadBack(const std::string& text) {
    std::string result = text.substr(0, text.find('\0'));
    while (!result.empty() && IsTrailingSpace(result.back())) {
        result.pop_back();
    }
    return result;
}

// The record layout written out bit by bit (tests/support).
using ::IsRecordByte;
using ::StoredLength;

// The count in the length field at `position`; the caller has checked that
// the 32 bytes lie inside the buffer.
inline uint32_t ModelLengthField(const unsigned char* image, size_t size, int64_t position) {
    return LsbWord(image, size, size_t(position));
}

// What the record at `offset` must read back as, when the model can say:
//   kSure:   `text` is the only right answer;
//   kOpen:   the format leaves the answer to the implementer (a count that is
//            not a multiple of 8, or data bits that would run past the end);
//            only the general rules hold.
struct ModelRecord {
    enum Verdict { kSure, kOpen } verdict;
    std::string text;
    uint32_t count;  // 0 when there is no length field to read
};

inline ModelRecord ModelUncurtain(const unsigned char* image, size_t size, int64_t offset) {
    const int64_t length = int64_t(size);
    if (offset < 32 || length <= offset) {
        return {ModelRecord::kSure, std::string(), 0};
    }
    const uint32_t count = ModelLengthField(image, size, offset - 32);
    if (count == 0 || uint64_t(count) > uint64_t(length)) {
        return {ModelRecord::kSure, std::string(), count};
    }
    if (uint64_t(length) < uint64_t(offset) + 8 * uint64_t(count)) {
        return {ModelRecord::kSure, std::string(), count};
    }
    if (count % 8 != 0 || uint64_t(length) < uint64_t(offset) + 8 * uint64_t(count) + 56) {
        return {ModelRecord::kOpen, std::string(), count};
    }
    const Bytes data = GatherRecordData(image, size, size_t(offset), count);
    std::string gathered(data.begin(), data.end());
    const CBlowfish cipher(reinterpret_cast<const unsigned char*>(kCurtainKey), kCurtainKeyLength,
                           BLOCK64{0, 0});
    auto* bytes = reinterpret_cast<unsigned char*>(&gathered[0]);
    cipher.DecryptBuffer(bytes, bytes, count, CBlowfish::ECB);
    return {ModelRecord::kSure, ExpectedReadBack(gathered), count};
}

// Rules every text read from an image obeys, whatever the image holds.
inline void CheckReadText(const std::string& text, const unsigned char* image, size_t size,
                          int64_t offset) {
    FUZZ_CHECK(text.find('\0') == std::string::npos, "a read text holds a zero byte");
    FUZZ_CHECK(text.empty() || !IsTrailingSpace(text.back()), "a read text ends in white space");
    const ModelRecord model = ModelUncurtain(image, size, offset);
    FUZZ_CHECK(text.size() <= model.count, "a read text is longer than its record's count");
    if (model.verdict == ModelRecord::kSure) {
        FUZZ_CHECK(text == model.text, "a read text differs from the record's content");
    }
}

// Reads a little-endian integer from the front of the input and advances it;
// missing bytes count as zero.
template <typename T>
T TakeInteger(const uint8_t*& data, size_t& size) {
    using U = typename std::make_unsigned<T>::type;
    U value = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        if (size != 0) {
            value |= U(U(*data) << (8 * i));
            ++data;
            --size;
        }
    }
    return static_cast<T>(value);
}

}  // namespace fuzz
