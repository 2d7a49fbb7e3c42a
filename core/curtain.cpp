#include "curtain.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "blowfish.h"
#include "lsb_codec.h"
#include "message_sink.h"
#include "record_size.h"

const char kCurtainKey[] = "copper4182violet";

const char kMsgImageTooSmall[] = "Image is very small.";
const char kMsgNoCurtainedData[] = "Image does not contain curtained data ..";
const char kMsgNoTextToCurtain[] = "There are no text to curtain";

// Every position below is computed in 64 bits: on the 32-bit Windows build
// `offset + 8 * count` can exceed both INT32_MAX and SIZE_MAX, and a wrapped
// sum would pass a bounds test it should fail.
namespace {

constexpr int64_t kLengthFieldBits = 32;
// The size rule (record_size.h) keeps every data offset from 32 to 944
// inside the buffer.
constexpr int32_t kMinDataOffset = 32;
constexpr int32_t kMaxDataOffset = 944;
// The data bits of n bytes lie in the 8n + 56 bytes from the data offset on.
constexpr int64_t kDataSpanExtra = 56;

void WriteLsb(unsigned char& byte, unsigned bit) {
    byte = static_cast<unsigned char>((byte & 0xFE) | (bit & 1));
}

CBlowfish MakeRecordCipher() {
    const BLOCK64 zeroVector = {0, 0};
    return CBlowfish(reinterpret_cast<const unsigned char*>(kCurtainKey), kCurtainKeyLength,
                     zeroVector);
}

// The stored text: the text's bytes, zero bytes up to n, encrypted. Done
// in the text's own buffer (CurtainText owns its copy of the text), so that
// a long message needs no second message-sized buffer.
void EncryptRecordData(std::string& text, uint32_t n) {
    text.resize(n, '\0');
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&text[0]);
    MakeRecordCipher().EncryptBuffer(bytes, bytes, n, CBlowfish::ECB);
}

bool IsTrailingWhiteSpace(unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); }

}  // namespace

int32_t WriteLengthField(unsigned char* imageBuffer, int32_t length, int32_t position,
                         uint32_t count) {
    return WriteLengthField(imageBuffer, length, length, position, count);
}

int32_t WriteLengthField(unsigned char* imageBuffer, int32_t held, int32_t length, int32_t position,
                         uint32_t count) {
    if (imageBuffer == nullptr) {
        length = 0;
    }
    if (position < 0) {
        return -1;  // would start before the buffer: a caller's mistake, not the image's
    }
    if (int64_t{length} < int64_t{position} + kLengthFieldBits) {
        ShowCoreMessage(kMsgImageTooSmall);
        return -1;
    }
    if (int64_t{held} < int64_t{position} + kLengthFieldBits) {
        return -1;  // the caller holds too little of the image
    }
    for (int k = 0; k < kLengthFieldBits; ++k) {
        WriteLsb(imageBuffer[position + k], count >> k);
    }
    return 1;
}

int32_t CurtainText(unsigned char* imageBuffer, int32_t length, int32_t offset, std::string text) {
    return CurtainText(imageBuffer, length, length, offset, std::move(text));
}

int32_t CurtainText(unsigned char* imageBuffer, int32_t held, int32_t length, int32_t offset,
                    std::string text) {
    if (text.empty()) {
        ShowCoreMessage(kMsgNoTextToCurtain);
        return -1;
    }
    // The application uses offsets 100 and 320 only. Outside 32..944 the
    // length field would start before the buffer or the record could run
    // past the 1000-byte margin, so such a call is refused, silently and
    // without writing anything.
    if (offset < kMinDataOffset || offset > kMaxDataOffset) {
        return -1;
    }
    if (imageBuffer == nullptr) {
        length = 0;
    }

    const uint64_t n = StoredRecordLength(text.size());
    if (n > UINT32_MAX) {
        // The length field cannot carry such a count, and no image of at
        // most INT32_MAX bytes could hold the record anyway.
        ShowCoreMessage(kMsgImageTooSmall);
        return -1;
    }
    const bool fits = int64_t{length} >= SmallestImageForRecord(n);
    // A caller holding only the image's first bytes must hold every byte
    // that the record (or, when it does not fit, its length field) touches;
    // otherwise nothing is written at all.
    const int64_t touched = fits ? offset + 8 * static_cast<int64_t>(n) + kDataSpanExtra : offset;
    if (int64_t{held} < std::min<int64_t>(touched, length)) {
        return -1;
    }

    // Encrypt before touching the image, and only when the record fits, so
    // that the scratch buffer is never larger than the image allows and a
    // failed allocation leaves the image as it was.
    if (fits) {
        try {
            EncryptRecordData(text, static_cast<uint32_t>(n));
        } catch (const std::exception&) {
            return -1;
        }
    }

    // The length field is written even when the data will not fit: an
    // image refused here carries the count but no data bits.
    if (WriteLengthField(imageBuffer, held, length, offset - 32, static_cast<uint32_t>(n)) != 1) {
        return -1;
    }
    if (!fits) {
        ShowCoreMessage(kMsgImageTooSmall);
        return -1;
    }
    // Bit j of data byte p goes to byte offset + 8p + 9j (lsb_codec.h).
    ScatterRecordBits(imageBuffer + offset, reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<size_t>(n));
    return 1;
}

int32_t ReadLengthField(const unsigned char* imageBuffer, int32_t length, int32_t position) {
    return ReadLengthField(imageBuffer, length, length, position);
}

int32_t ReadLengthField(const unsigned char* imageBuffer, int32_t held, int32_t length,
                        int32_t position) {
    if (imageBuffer == nullptr) {
        length = 0;
    }
    if (position < 0) {
        return -1;  // would start before the buffer: a caller's mistake, not the image's
    }
    // The buffer must reach past the field, to the data offset at least.
    if (int64_t{length} <= int64_t{position} + kLengthFieldBits ||
        int64_t{held} < int64_t{position} + kLengthFieldBits) {
        return -1;
    }
    uint32_t count = 0;
    for (int k = 0; k < kLengthFieldBits; ++k) {
        count |= uint32_t{imageBuffer[position + k] & 1u} << k;
    }
    // length is positive here, so the unsigned comparison also refuses
    // every count with bit 31 set.
    if (count == 0 || count > static_cast<uint32_t>(length)) {
        ShowCoreMessage(kMsgNoCurtainedData);
        return -1;
    }
    return static_cast<int32_t>(count);
}

std::string UncurtainText(const unsigned char* imageBuffer, int32_t length, int32_t offset) {
    return UncurtainText(imageBuffer, length, length, offset);
}

std::string UncurtainText(const unsigned char* imageBuffer, int32_t held, int32_t length,
                          int32_t offset) {
    if (offset < kMinDataOffset) {
        return std::string();  // the length field would start before the buffer
    }
    const int32_t count = ReadLengthField(imageBuffer, held, length, offset - 32);
    if (count < 0) {
        return std::string();
    }
    // A record whose data bits would reach to or past the end of the buffer
    // is not read at all: the empty text, and no message, as for a buffer
    // that ends before the data.
    const int64_t end = int64_t{offset} + 8 * int64_t{count} + kDataSpanExtra;
    if (end > int64_t{length}) {
        return std::string();
    }
    // CurtainText only ever stores whole cipher blocks; any other count is
    // not our record, and the cipher would refuse it. Say so, as for any
    // other image without curtained data.
    if (count % 8 != 0) {
        ShowCoreMessage(kMsgNoCurtainedData);
        return std::string();
    }
    if (end > int64_t{held}) {
        return std::string();  // the caller holds too little of the image
    }

    try {
        // Gathered and decrypted in the string that is returned: one
        // message-sized buffer.
        std::string text(static_cast<size_t>(count), '\0');
        unsigned char* data = reinterpret_cast<unsigned char*>(&text[0]);
        // Bit j of data byte p comes from byte offset + 8p + 9j (lsb_codec.h).
        GatherRecordBits(imageBuffer + offset, data, text.size());
        MakeRecordCipher().DecryptBuffer(data, data, static_cast<uint32_t>(count), CBlowfish::ECB);

        // The text ends at the first zero byte (the padding), or fills the
        // whole record; trailing white space is not part of it.
        size_t textLength = 0;
        while (textLength < text.size() && data[textLength] != 0) {
            ++textLength;
        }
        while (textLength > 0 && IsTrailingWhiteSpace(data[textLength - 1])) {
            --textLength;
        }
        text.resize(textLength);
        return text;
    } catch (const std::exception&) {
        // Out of memory for a record of an image this large: nothing to show.
        return std::string();
    }
}

int64_t RecordEnd(const unsigned char* head, int32_t held, int32_t length, int32_t offset) {
    const int64_t position = int64_t{offset} - 32;
    if (head == nullptr || position < 0 || int64_t{held} < offset ||
        int64_t{length} <= position + kLengthFieldBits) {
        return 0;
    }
    uint32_t count = 0;
    for (int k = 0; k < kLengthFieldBits; ++k) {
        count |= uint32_t{head[position + k] & 1u} << k;
    }
    if (count == 0 || count > static_cast<uint32_t>(length) || count % 8 != 0) {
        return 0;
    }
    const int64_t end = int64_t{offset} + 8 * int64_t{count} + kDataSpanExtra;
    return end > int64_t{length} ? 0 : end;
}
