// The headers of a Windows bitmap file (.bmp), read from its first bytes.
//
// Hiding never depends on them (the hidden records treat the file as a flat
// array of bytes); they serve what is said about an image before hiding in
// it: the command line's info, the window's check that its bitmap loader
// will not read past the file, and the inspection of a carrier.
//
// A file starts with a 14-byte file header ("BM", the file size, the offset
// of the pixel data), then an information header whose first four bytes
// give its size: 12 bytes for the OS/2 1.x core header (16-bit sizes,
// 3-byte palette entries), 40 or more for the Windows headers (each later
// one extends the 40-byte BITMAPINFOHEADER: 52 and 56 add colour masks, 108
// colour space fields, 124 a colour profile), 64 for OS/2 2.x. Every field
// is little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kBitmapFileHeaderBytes = 14;
constexpr uint32_t kBitmapCoreHeaderBytes = 12;
constexpr uint32_t kBitmapInfoHeaderBytes = 40;
constexpr uint32_t kBitmapOs2HeaderBytes = 64;
constexpr uint32_t kBitmapV4HeaderBytes = 108;
constexpr uint32_t kBitmapV5HeaderBytes = 124;
// Every header this reader knows, and the masks after a 40-byte header, lie
// within the file's first kBitmapHeadBytes bytes.
constexpr size_t kBitmapHeadBytes = kBitmapFileHeaderBytes + kBitmapV5HeaderBytes;

// The compression field of a Windows information header.
enum BitmapCompression : uint32_t {
    kBitmapRgb = 0,  // uncompressed
    kBitmapRle8 = 1,
    kBitmapRle4 = 2,
    kBitmapBitFields = 3,  // uncompressed, colours placed by masks (OS/2 2.x: Huffman 1D)
    kBitmapJpeg = 4,       // (OS/2 2.x: RLE24)
    kBitmapPng = 5,
    kBitmapAlphaBitFields = 6,  // uncompressed, with an alpha mask
};

// Which bits of a pixel hold each colour; 0 for a colour the pixel lacks.
struct BitmapMasks {
    uint32_t red = 0;
    uint32_t green = 0;
    uint32_t blue = 0;
    uint32_t alpha = 0;
};

struct BitmapHeader {
    uint32_t fileSize = 0;     // as the file header states it
    uint32_t pixelOffset = 0;  // where the pixel data starts, as stated
    uint32_t headerBytes = 0;  // the information header's size
    // All headerBytes of the information header lie within the bytes read.
    bool headerComplete = false;
    bool coreHeader = false;  // the 12-byte OS/2 1.x header

    int64_t width = 0;     // as stored (a 32-bit signed field, 16-bit unsigned in a core header)
    int64_t height = 0;    // the number of rows, whichever way up they are stored
    bool topDown = false;  // a negative stored height: the first row is the top one
    uint32_t planes = 0;
    uint32_t bitsPerPixel = 0;
    // The fields below stay 0 in a core header.
    uint32_t compression = kBitmapRgb;
    uint32_t imageBytes = 0;  // the pixel data's size, as stated (may be 0 when uncompressed)
    int32_t xPixelsPerMetre = 0;
    int32_t yPixelsPerMetre = 0;
    uint32_t coloursUsed = 0;
    uint32_t coloursImportant = 0;

    // The colour masks: read from a header of 52 bytes or more (not OS/2's),
    // or from the 12 or 16 bytes after a 40-byte header that asks for bit
    // fields, when those bytes were read.
    bool hasMasks = false;
    BitmapMasks masks;
    // Colour space (108 bytes and more) and profile (124 bytes): the
    // profile's place is counted from the start of the information header.
    uint32_t colourSpaceType = 0;
    bool calibrated = false;  // endpoints or gamma given for a calibrated colour space
    uint32_t profileOffset = 0;
    uint32_t profileBytes = 0;
};

// Reads the headers from `bytes`, the first `size` bytes of a file. True
// when they start with "BM" and an information header of 12 bytes, or of
// 40 bytes or more, whose first 12 or 40 bytes lie within `size`; the rest
// of a larger header, and the masks after a 40-byte one, are read when they
// lie within `size` too (headerComplete, hasMasks). Nothing is checked for
// sense: that is the caller's business.
bool ReadBitmapHeader(const unsigned char* bytes, size_t size, BitmapHeader& header);

// The bytes of one stored row of `width` pixels of `bitsPerPixel` bits,
// padded to a multiple of 4. Exact for every width and depth a header can
// state (below 2^48).
uint64_t BitmapRowBytes(uint64_t width, uint32_t bitsPerPixel);

// How many colour table entries the header implies: colours used, or, when
// that is 0, 2^depth up to 8 bits per pixel and none above.
uint64_t BitmapPaletteEntries(const BitmapHeader& header);

// Where the colour table ends (and with it the masks that follow a 40-byte
// header asking for bit fields): the offset of the first byte after it.
uint64_t BitmapColourTableEnd(const BitmapHeader& header);

// True when `count` items of `itemBytes` bytes each, from `offset` on, end
// within `fileSize` bytes. Never overflows, whatever the numbers.
bool BitmapSpanFits(uint64_t offset, uint64_t itemBytes, uint64_t count, uint64_t fileSize);
