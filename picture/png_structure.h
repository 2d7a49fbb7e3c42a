// The chunk layer of PNG files, portable and without decompression: walks a
// whole file in memory, checks its structure and every CRC, reads its
// header, decides whether its samples can carry a sealed message, and
// collects the ancillary chunks that are carried over. On writing, it puts
// those chunks around the image data that a platform encoder produced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

constexpr size_t kPngSignatureBytes = 8;

// True when the file starts with the 8-byte PNG signature.
bool HasPngSignature(const unsigned char* file, size_t length);

enum class PngStatus {
    kOk,
    kNotPng,           // no PNG signature
    kDamaged,          // broken chunk structure, a bad CRC, cut short, or undecodable image data
    kTooLarge,         // beyond png_limits.h
    kNotACarrier,      // a sound PNG whose samples cannot carry a sealed message (see PngRefusal)
    kPlatformFailure,  // the platform's codec failed (out of memory, COM not available)
};

// Why a sound PNG is no carrier.
enum class PngRefusal {
    kNone,
    kPalette,            // colour type 3: the samples are palette indices
    kSixteenBits,        // 16-bit samples
    kFewBits,            // greyscale of 1, 2 or 4 bits: a change of 1 shows
    kTransparentColour,  // a tRNS colour: a changed sample could turn a pixel transparent
    kAnimated,           // acTL: the frames after the first would be lost
    kNoEncoder,          // this platform's encoder cannot write the layout (reading still works)
};

struct PngResult {
    PngStatus status = PngStatus::kOk;
    PngRefusal refusal = PngRefusal::kNone;
    std::string message;  // a sentence for the user, naming the way out where there is one

    bool Ok() const { return status == PngStatus::kOk; }
};

PngResult PngFailure(PngStatus status, const std::string& message);

// The IHDR fields.
struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colourType = 0;
    bool interlaced = false;
};

struct PngStructure {
    bool headerRead = false;  // `header` is valid (also when the result refuses the file)
    PngHeader header;
    std::vector<PictureChunk> kept;  // the chunks carried over, in file order
};

// The ancillary chunks carried over from a read picture to the written one:
// text (tEXt, zTXt, iTXt), colour (gAMA, cHRM, sRGB, iCCP, cICP, bKGD),
// pHYs and eXIf (whose orientation decides how the picture is shown). Every
// other ancillary chunk is dropped.
bool IsKeptChunk(const std::string& type);

// Walks the chunks of `file`. kOk when it is a PNG of 8-bit greyscale,
// greyscale with alpha, RGB or RGBA samples within the limits; `structure`
// then holds its header and kept chunks. Otherwise the first problem found:
// structure and CRCs, then the carrier rules, then the limits. Only reads
// file[0..length).
PngResult ScanPng(const unsigned char* file, size_t length, PngStructure& structure);

// Only the header (for `info` on a file ScanPng refused as no carrier).
// false when the file has no readable IHDR.
bool ReadPngHeader(const unsigned char* file, size_t length, PngHeader& header);

// The layout a carrier's header names.
PictureLayout LayoutOfHeader(const PngHeader& header);

// The file to write: the signature, the IHDR of `encoded` (checked against
// `picture`: size, layout, 8 bits, no interlacing), `picture.chunks` placed
// before and after the image data, the IDAT chunks of `encoded` and IEND.
// Any other chunk the encoder wrote is left out, so both platforms write the
// same set of chunks.
PngResult AssemblePng(const std::vector<unsigned char>& encoded, const Picture& picture,
                      std::vector<unsigned char>& file);

// CRC-32 as PNG computes it over a chunk's type and data.
uint32_t PngCrc(const unsigned char* bytes, size_t length, uint32_t crc = 0);
