// Image files built to attack Morvane's reader: hidden records written bit by
// bit by the test itself (tests/support's record layout, from cipher texts
// computed outside Morvane), with counts that lie, headers that lie, and bytes that mean nothing.
// Everything here is deterministic: the same arguments give the same bytes.
#pragma once

#include <cstdint>
#include <string>

namespace hostile {

// Where Morvane keeps its two hidden records: the data offset of each; the
// record's 32-bit count lies in the lowest bits of the 32 bytes before it.
constexpr int kPasswordRecord = 100;
constexpr int kMessageRecord = 320;
// The smallest image a message can be hidden in (the password record needs it).
constexpr int kSmallestHidingImage = 1128;

// The password whose token the known password record holds, and the text
// of the known message record.
extern const char kKnownPassword[];
extern const char kKnownMessage[];
// The text that the known repeated block decrypts to, once per block: a
// line ended by CR LF (which a revealed message loses at its very end).
extern const char kRepeatedBlockText[];

// Writes `count` into the lowest bits of the 32 bytes before data offset
// `offset`: bit k in byte offset - 32 + k.
void PutCount(std::string& image, int offset, uint32_t count);
// The count the lowest bits before `offset` hold.
uint32_t CountAt(const std::string& image, int offset);

// Spreads the bits of `data` from data offset `offset` on: bit j of byte p
// goes to the lowest bit of byte offset + 8p + 9j. Needs the image to reach
// offset + 8 * data.size() + 56.
void PutRecordData(std::string& image, int offset, const std::string& data);

// Both parts of a record: its count (the size of `data`) and its data.
void PutRecord(std::string& image, int offset, const std::string& data);

// The password record of kKnownPassword.
void PutKnownPasswordRecord(std::string& image);
// The message record of kKnownMessage.
void PutKnownMessageRecord(std::string& image);
// A message record of `blocks` cipher blocks: the first `shownBlocks` are
// copies of the known block, the rest decrypt to zero bytes. It reads back
// as kRepeatedBlockText repeated `shownBlocks` times (the text ends at the
// first zero byte), however long the record.
void PutRepeatedBlockRecord(std::string& image, uint32_t blocks, uint32_t shownBlocks);

// A 24-bit bitmap (pseudo-random pixels from `seed`) holding kKnownMessage
// under kKnownPassword.
std::string KnownHiddenBitmap(int width, int height, uint32_t seed);

// `length` pseudo-random bytes from `seed` (xorshift32).
std::string RandomBytes(size_t length, uint32_t seed);
// A number from `seed`'s sequence in [low, high], for choosing sizes.
uint32_t RandomBetween(uint32_t& state, uint32_t low, uint32_t high);

// Ways a bitmap's header can lie (bytes 0..53; Morvane's records start at 68).
enum class HeaderLie {
    NotBm,              // the first two bytes are not "BM"
    SizesBeyondFile,    // file size and pixel offset far past the end of the file
    HugeDimensions,     // width and height of 2^30 pixels each, no image size
    NegativeHeight,     // a height of -2^31
    HeaderSizeBeyond,   // an info header claiming to be 4 GB long
    PaletteBeyondFile,  // 8 bits per pixel with 2^31 palette entries
    ZeroBitsPerPixel,   // 0 bits per pixel and an unknown compression
};
constexpr HeaderLie kAllHeaderLies[] = {
    HeaderLie::NotBm,           HeaderLie::SizesBeyondFile,  HeaderLie::HugeDimensions,
    HeaderLie::NegativeHeight,  HeaderLie::HeaderSizeBeyond, HeaderLie::PaletteBeyondFile,
    HeaderLie::ZeroBitsPerPixel};
const char* Describe(HeaderLie lie);
// Tells the lie in the header of `bitmap` (which keeps its length and every
// byte from 54 on).
void TellHeaderLie(std::string& bitmap, HeaderLie lie);

}  // namespace hostile
