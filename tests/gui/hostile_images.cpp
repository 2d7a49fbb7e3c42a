#include "hostile_images.h"

#include "byte_order.h"
#include "driver/driver.h"
#include "record_layout.h"

namespace hostile {
namespace {

// Cipher texts of Morvane's hidden records: Blowfish in ECB mode under the
// fixed 16-byte key "copper4182violet", computed with OpenSSL 3.0:
//   printf '<plain text>' | openssl enc -bf-ecb -nopad -K 636f707065723431383276696f6c6574
//       -provider legacy -provider default      (one command line)
//
// "hostile8" followed by the password pad "50739164": the token of every
// password that starts with "hostile8".
const unsigned char kKnownTokenCipher[16] = {0x93, 0x64, 0x3b, 0xf0, 0x8c, 0x99, 0xff, 0x84,
                                             0x92, 0x08, 0xe9, 0x4b, 0x52, 0xb1, 0x6b, 0x98};
// "Still here after all that." followed by six zero bytes (32 bytes).
const unsigned char kKnownMessageCipher[32] = {
    0xfa, 0xd4, 0x6d, 0x25, 0xbf, 0xa2, 0xd2, 0xe7, 0x5f, 0xf8, 0x1a, 0x55, 0x8d, 0xde, 0xce, 0x86,
    0x46, 0x73, 0x77, 0xb2, 0x8d, 0x4c, 0x85, 0x5f, 0xdb, 0x9b, 0x53, 0xef, 0xd0, 0x9d, 0x5c, 0x18};
// "at end" and CR LF: one block, so copies of it decrypt to copies of the line.
const unsigned char kRepeatedBlockCipher[8] = {0x0f, 0x43, 0x0b, 0x27, 0x90, 0xed, 0xd0, 0x41};
// Eight zero bytes: a text ends at its first zero byte.
const unsigned char kZeroBlockCipher[8] = {0x77, 0xdb, 0x28, 0x9c, 0x4b, 0x86, 0xcc, 0x35};

template <size_t N>
std::string Bytes(const unsigned char (&bytes)[N]) {
    return std::string(reinterpret_cast<const char*>(bytes), N);
}

unsigned char* BytesOf(std::string& image) { return reinterpret_cast<unsigned char*>(&image[0]); }

void PutLittleEndian(std::string& out, size_t at, uint32_t value, int bytes) {
    unsigned char* field = BytesOf(out) + at;
    if (bytes == 2) {
        StoreLittleEndian16(value, field);
    } else {
        StoreLittleEndian32(value, field);
    }
}

}  // namespace

const char kKnownPassword[] = "hostile8";
const char kKnownMessage[] = "Still here after all that.";
const char kRepeatedBlockText[] = "at end\r\n";

void PutCount(std::string& image, int offset, uint32_t count) {
    PutLsbWord(BytesOf(image), image.size(), offset - 32, count);
}

uint32_t CountAt(const std::string& image, int offset) {
    return LsbWord(reinterpret_cast<const unsigned char*>(image.data()), image.size(), offset - 32);
}

void PutRecordData(std::string& image, int offset, const std::string& data) {
    ScatterRecordData(BytesOf(image), image.size(), offset,
                      reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

void PutRecord(std::string& image, int offset, const std::string& data) {
    PutCount(image, offset, static_cast<uint32_t>(data.size()));
    PutRecordData(image, offset, data);
}

void PutKnownPasswordRecord(std::string& image) {
    PutRecord(image, kPasswordRecord, Bytes(kKnownTokenCipher));
}

void PutKnownMessageRecord(std::string& image) {
    PutRecord(image, kMessageRecord, Bytes(kKnownMessageCipher));
}

void PutRepeatedBlockRecord(std::string& image, uint32_t blocks, uint32_t shownBlocks) {
    std::string data;
    data.reserve(size_t{blocks} * 8);
    for (uint32_t i = 0; i < blocks; ++i)
        data += i < shownBlocks ? Bytes(kRepeatedBlockCipher) : Bytes(kZeroBlockCipher);
    PutRecord(image, kMessageRecord, data);
}

std::string KnownHiddenBitmap(int width, int height, uint32_t seed) {
    std::string image = gui::MakeBitmap(width, height, seed);
    PutKnownPasswordRecord(image);
    PutKnownMessageRecord(image);
    return image;
}

std::string RandomBytes(size_t length, uint32_t seed) {
    std::string bytes(length, '\0');
    uint32_t state = seed;
    for (char& byte : bytes) byte = static_cast<char>(gui::NextXorshift(state) >> 24);
    return bytes;
}

uint32_t RandomBetween(uint32_t& state, uint32_t low, uint32_t high) {
    return low + gui::NextXorshift(state) % (high - low + 1);
}

const char* Describe(HeaderLie lie) {
    switch (lie) {
        case HeaderLie::NotBm:
            return "a header that does not start with \"BM\"";
        case HeaderLie::SizesBeyondFile:
            return "a file size and pixel offset far past the end";
        case HeaderLie::HugeDimensions:
            return "2^30 x 2^30 pixels";
        case HeaderLie::NegativeHeight:
            return "a height of -2^31";
        case HeaderLie::HeaderSizeBeyond:
            return "an info header of 4 GB";
        case HeaderLie::PaletteBeyondFile:
            return "a palette of 2^31 colours";
        case HeaderLie::ZeroBitsPerPixel:
            return "0 bits per pixel, unknown compression";
    }
    return "?";
}

void TellHeaderLie(std::string& bitmap, HeaderLie lie) {
    switch (lie) {
        case HeaderLie::NotBm:
            bitmap[0] = 'M';
            bitmap[1] = 'Z';
            break;
        case HeaderLie::SizesBeyondFile:
            PutLittleEndian(bitmap, 2, 0xFFFFFFF0u, 4);   // file size
            PutLittleEndian(bitmap, 10, 0x7FFFFFF0u, 4);  // pixel offset
            break;
        case HeaderLie::HugeDimensions:
            PutLittleEndian(bitmap, 18, 0x40000000u, 4);  // width
            PutLittleEndian(bitmap, 22, 0x40000000u, 4);  // height
            PutLittleEndian(bitmap, 34, 0, 4);            // image size
            break;
        case HeaderLie::NegativeHeight:
            PutLittleEndian(bitmap, 22, 0x80000000u, 4);
            break;
        case HeaderLie::HeaderSizeBeyond:
            PutLittleEndian(bitmap, 14, 0xFFFFFFFFu, 4);
            break;
        case HeaderLie::PaletteBeyondFile:
            PutLittleEndian(bitmap, 28, 8, 2);            // bits per pixel
            PutLittleEndian(bitmap, 46, 0x80000000u, 4);  // colours used
            break;
        case HeaderLie::ZeroBitsPerPixel:
            PutLittleEndian(bitmap, 28, 0, 2);
            PutLittleEndian(bitmap, 30, 0x7F, 4);  // compression
            break;
    }
}

}  // namespace hostile
