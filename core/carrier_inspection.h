// What an image file is, and what hiding a message in it would do to it.
//
// Hiding treats the file as a flat array of bytes and changes the lowest
// bit of bytes 68 to 8n + 375 (n: the message's stored length). That is
// harmless where those bytes are 8-bit colour samples of an uncompressed
// bitmap, and damaging elsewhere: in header fields, in palette indices, in
// compressed data, in another picture format. The inspection tells which,
// before anything is written, and describes where an uncompressed bitmap
// keeps its pixel rows for whoever wants to work on them (the window's
// picture, a format that writes colour samples only).
#pragma once

#include <cstddef>
#include <cstdint>

#include "bitmap_header.h"

enum class CarrierKind {
    kUnknown,           // no picture signature: hiding works on its bytes as ever
    kUnreadableBitmap,  // starts with "BM", but its headers make no sense
    kBitmap,            // a Windows bitmap whose headers make sense
    kPng,
    kJpeg,
    kGif,
    kTiff,
    kWebp,
    kIcon,  // .ico and .cur
};

enum class CarrierVerdict {
    kSafe,               // only the lowest bits of colour samples (or unused bytes) change
    kHeaderWouldChange,  // the hidden bits would fall into header fields past byte 53
    kVisibleChange,      // the lowest bits of palette indices (or of a colour's middle bits)
    kRuinsFile,          // another picture format, or compressed pixels
    kUnknown,            // no known format: nothing to warn about
};

// Bytes from..to-1 of the file; empty when from == to.
struct ByteSpan {
    uint64_t from = 0;
    uint64_t to = 0;
};

// Where an uncompressed bitmap keeps its pixels. Row r (0 = the first
// stored) starts at offset + r * stride; it is the bottom row of the picture
// unless topDown. Pixel x of a row starts x * bytesPerPixel bytes in (for
// 8 bits per pixel and more); the bytes after width * bitsPerPixel / 8 up
// to the stride are padding.
struct BitmapRowLayout {
    uint64_t offset = 0;
    uint64_t stride = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool topDown = false;
    uint32_t bitsPerPixel = 0;
    uint32_t bytesPerPixel = 0;  // 0 below 8 bits per pixel
    // Bit k set: byte k of every pixel is one whole 8-bit red, green or blue
    // sample (never alpha, never unused). 0b111 for 24 bits per pixel.
    uint32_t colourSampleBytes = 0;
};

struct CarrierInspection {
    CarrierKind kind = CarrierKind::kUnknown;
    BitmapHeader header;  // what ReadBitmapHeader read (kBitmap, kUnreadableBitmap)

    // kBitmap only from here on.
    bool compressed = false;  // run lengths, Huffman, embedded JPEG or PNG, or unknown
    bool palette = false;     // pixels are palette indices (1, 4 or 8 bits)
    bool hasRows = false;     // uncompressed: `rows` describes the pixels
    BitmapRowLayout rows;
    bool rowsInFile = false;  // every row lies within the file
    // The masks that place the colours in a pixel (16 and 32 bits per pixel):
    // from the header for bit fields, the defaults of uncompressed pixels
    // otherwise.
    BitmapMasks masks;

    // What the hidden bits must not reach: header fields past byte 53 (a
    // header longer than 40 bytes, masks that run past the 40-byte one),
    // an embedded colour profile, and pixel bytes whose lowest bit shows
    // (palette indices, colours that do not start at a byte's lowest bit).
    ByteSpan headerFields;
    ByteSpan profile;
    ByteSpan visiblePixels;
};

// Looks at the image without changing it. Never reads outside
// image[0..length).
CarrierInspection InspectCarrier(const unsigned char* image, size_t length);

// The same from the first `held` bytes of a file of `length` bytes, for a
// caller that does not hold the whole file: the headers are read from
// those (kBitmapHeadBytes of them are all a header can take), and every
// span is judged by `length`.
CarrierInspection InspectCarrier(const unsigned char* head, size_t held, size_t length);

// What the kind of file alone says about carrying anything, hidden or
// sealed: true with `verdict` kUnknown for a file of no known format or a
// bitmap that cannot be read, kRuinsFile for any format but a bitmap;
// false for a readable bitmap, whose layout decides.
bool VerdictByKind(CarrierKind kind, CarrierVerdict& verdict);

// What hiding a message of `messageLength` bytes would do to the inspected
// file. The most serious consequence wins: ruins the file, then visible
// change, then header change.
CarrierVerdict HidingVerdict(const CarrierInspection& inspection, uint64_t messageLength);

// The bytes whose lowest bit hiding a message of `messageLength` bytes may
// change: 68 to 8n + 375, n the message's stored length.
ByteSpan HiddenBitsSpan(uint64_t messageLength);

// The longest message whose hiding is safe; 0 when none is (also when the
// verdict does not depend on the length, as for another picture format).
uint64_t LongestSafeMessage(const CarrierInspection& inspection);

// Short names: "PNG picture", "Windows bitmap"; "RLE8", "JPEG"; for text.
const char* CarrierKindName(CarrierKind kind);
const char* BitmapCompressionName(const BitmapHeader& header);
