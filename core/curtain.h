// The curtained record: a text encrypted under the fixed key and spread over
// the least significant bits of an image buffer, preceded by a 32-bit length
// field in the 32 bytes before the data offset.
//
// Layout of a record at data offset `offset` holding n data bytes:
//   length field: bit k of n is the LSB of byte offset - 32 + k (k = 0..31)
//   data:         bit j of data byte p is the LSB of byte offset + 8p + 9j
#pragma once

#include <cstdint>
#include <string>

// The key and mode of every record.
extern const char kCurtainKey[];  // "copper4182violet"
constexpr uint32_t kCurtainKeyLength = 16;

// Messages the codec shows through the message sink.
extern const char kMsgImageTooSmall[];    // "Image is very small."
extern const char kMsgNoCurtainedData[];  // "Image does not contain curtained data .."
extern const char kMsgNoTextToCurtain[];  // "There are no text to curtain"

// Writes `count` into the LSBs of bytes position..position+31.
// 1 on success; -1 (after "Image is very small.") when it does not fit;
// -1 without a message for a negative position.
int32_t WriteLengthField(unsigned char* imageBuffer, int32_t length, int32_t position,
                         uint32_t count);

// Curtains `text` at data offset `offset` (32..944). 1 on success, -1 on
// failure (a message has been shown where the format says so). An offset
// outside 32..944 is refused with -1, no message and nothing written.
int32_t CurtainText(unsigned char* imageBuffer, int32_t length, int32_t offset, std::string text);

// The count stored at `position`, or -1: silently when the buffer ends at
// or before position + 32 (or position is negative), after "Image does not
// contain curtained data .." when the count is 0 or above `length`.
int32_t ReadLengthField(const unsigned char* imageBuffer, int32_t length, int32_t position);

// The text curtained at `offset`, trailing white space removed; the empty
// text on failure. Never reads outside imageBuffer[0..length). A record
// whose data would reach to or past the end of the buffer gives the empty
// text silently; a count that is not a multiple of 8 gives it after
// "Image does not contain curtained data ..".
std::string UncurtainText(const unsigned char* imageBuffer, int32_t length, int32_t offset);

// The same on the first `held` bytes of an image of `length` bytes, for a
// caller that does not hold the whole image (the command-line tool reads
// only the bytes up to the end of the records). Every rule above is judged
// by `length`; a field or record that would reach past the held bytes is
// refused silently (-1 or the empty text, nothing written).
int32_t WriteLengthField(unsigned char* imageBuffer, int32_t held, int32_t length, int32_t position,
                         uint32_t count);
int32_t CurtainText(unsigned char* imageBuffer, int32_t held, int32_t length, int32_t offset,
                    std::string text);
int32_t ReadLengthField(const unsigned char* imageBuffer, int32_t held, int32_t length,
                        int32_t position);
std::string UncurtainText(const unsigned char* imageBuffer, int32_t held, int32_t length,
                          int32_t offset);

// How many leading bytes of an image of `length` bytes UncurtainText reads
// for the record at `offset`: the end of its data span, offset + 8n + 56.
// 0, silently, when it would read no data (no count, a count it refuses, or
// a record past the end). Needs the first `offset` bytes in `head`.
int64_t RecordEnd(const unsigned char* head, int32_t held, int32_t length, int32_t offset);
