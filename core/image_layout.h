// Where a hidden message lives in an image, and the password token rule.
//
//   password record: data offset 100 (length field 68..99), the 16-byte token
//   message record:  data offset 320 (length field 288..319)
// Bytes 0..67 and 284..287 are never read or written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int32_t kPasswordRecordOffset = 100;
constexpr int32_t kMessageRecordOffset = 320;
extern const char kPasswordPad[];  // "50739164"

// First 8 bytes of the password (all of it when shorter) followed by the pad.
std::string MakePasswordToken(const std::string& password);

// Writes the password record, then the message record, in place.
// true on success; false after the codec has shown its message. A token
// longer than 16 bytes would overlap the message record and is refused
// (false, no message, nothing written).
bool HideMessage(unsigned char* imageBuffer, int32_t length, const std::string& token,
                 const std::string& message);
// The same, taking the message over instead of copying it, so that a long
// message is never held twice.
bool HideMessage(unsigned char* imageBuffer, int32_t length, const std::string& token,
                 std::string&& message);

// The stored token, or the empty text when the image holds none.
std::string ReadPasswordRecord(const unsigned char* imageBuffer, int32_t length);

// The stored message, or the empty text.
std::string ReadMessageRecord(const unsigned char* imageBuffer, int32_t length);

// The same on the first `held` bytes of an image of `length` bytes (see
// curtain.h), so that a caller need not hold the whole image: every rule is
// judged by `length`, and the records must lie within the held bytes.
bool HideMessage(unsigned char* head, int32_t held, int32_t length, const std::string& token,
                 std::string&& message);
std::string ReadPasswordRecord(const unsigned char* head, int32_t held, int32_t length);
std::string ReadMessageRecord(const unsigned char* head, int32_t held, int32_t length);

// How many leading image bytes HideMessage touches for a message of
// `messageLength` bytes: up to the end of the message record, 8n + 376 for
// n bytes stored (the length raised to a multiple of 8).
int64_t HiddenRecordsEnd(uint64_t messageLength);

// How many leading bytes of an image of `length` bytes ReadMessageRecord
// needs, judged from its first `held` bytes (the first 320 at least, when
// the image has them): the end of the stored message record, or 0 when no
// message data would be read (the records in the held bytes then suffice).
int64_t StoredMessageEnd(const unsigned char* head, int32_t held, int32_t length);

// True exactly when MakePasswordToken(typed) equals `token` byte for byte.
bool MatchPasswordToken(const std::string& typed, const std::string& token);

// The size rule of a hidden message (record_size.h applied to both records):
// an image of L bytes, at least 1128, holds a message of up to the largest
// multiple of 8 not above (L - 1000) / 8 bytes. Below 1128 bytes not even
// the password record fits.
constexpr int32_t kSmallestHidingImage = 1128;

// The longest message, in bytes, that HideMessage fits into an image of
// `length` bytes, or 0 when the image is under 1128 bytes.
int32_t MessageCapacity(int32_t length);

// The smallest image, in bytes, that HideMessage fits a message of
// `messageLength` bytes into (1128 at least).
int64_t SmallestImageForMessage(uint64_t messageLength);
