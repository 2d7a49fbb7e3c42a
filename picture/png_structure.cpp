#include "png_structure.h"

#include <array>
#include <cstring>

#include "byte_order.h"
#include "png_limits.h"

namespace {

const unsigned char kSignature[kPngSignatureBytes] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kMaxChunkLength = 0x7fffffff;  // PNG's limit for lengths and sizes
constexpr size_t kIhdrBytes = 13;
constexpr uint64_t kDeflateMaxExpansion = 1032;  // 258 bytes from 2 bits

void AppendBigEndian32(std::vector<unsigned char>& out, uint32_t value) {
    unsigned char bytes[4];
    StoreBigEndian32(value, bytes);
    out.insert(out.end(), bytes, bytes + 4);
}

bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Bit 5 of the first letter: lower case marks an ancillary chunk.
bool IsCritical(const std::string& type) { return (type[0] & 0x20) == 0; }

struct Chunk {
    size_t offset = 0;  // of its length field
    std::string type;
    const unsigned char* data = nullptr;
    uint32_t length = 0;
};

std::string At(const Chunk& chunk) {
    return "chunk " + chunk.type + " at byte " + std::to_string(chunk.offset);
}

PngResult Damaged(const std::string& what) {
    return PngFailure(PngStatus::kDamaged, "the PNG file is damaged: " + what);
}

// Walks the chunks from the signature up to IEND, checking lengths, type
// letters and CRCs; calls `visit` for each (IEND included).
template <typename Visit>
PngResult WalkChunks(const unsigned char* file, size_t length, Visit visit) {
    if (!HasPngSignature(file, length)) {
        return PngFailure(PngStatus::kNotPng, "not a PNG picture");
    }
    size_t at = kPngSignatureBytes;
    for (;;) {
        if (length - at < 12) {
            return Damaged(at == length ? "it ends before its IEND chunk"
                                        : "it ends inside the chunk at byte " + std::to_string(at));
        }
        Chunk chunk;
        chunk.offset = at;
        chunk.length = LoadBigEndian32(file + at);
        chunk.type.assign(reinterpret_cast<const char*>(file + at + 4), 4);
        chunk.data = file + at + 8;
        for (unsigned char c : chunk.type) {
            if (!IsLetter(c)) {
                return Damaged("the chunk at byte " + std::to_string(at) + " has no valid type");
            }
        }
        if (chunk.length > kMaxChunkLength || chunk.length > length - at - 12) {
            return Damaged(At(chunk) + " is longer than the rest of the file");
        }
        const uint32_t stored = LoadBigEndian32(chunk.data + chunk.length);
        if (PngCrc(file + at + 4, size_t{chunk.length} + 4) != stored) {
            return Damaged(At(chunk) + " fails its CRC check");
        }
        PngResult result = visit(chunk);
        if (!result.Ok() || chunk.type == "IEND") {
            return result;
        }
        at += size_t{chunk.length} + 12;
    }
}

bool ValidDepth(uint8_t colourType, uint8_t depth) {
    switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
    }
}

PngResult ParseHeader(const Chunk& chunk, PngHeader& header) {
    if (chunk.type != "IHDR" || chunk.length != kIhdrBytes) {
        return Damaged("it does not start with an IHDR chunk of 13 bytes");
    }
    const unsigned char* d = chunk.data;
    header.width = LoadBigEndian32(d);
    header.height = LoadBigEndian32(d + 4);
    header.bitDepth = d[8];
    header.colourType = d[9];
    header.interlaced = d[12] == 1;
    if (header.width == 0 || header.height == 0 || header.width > kMaxChunkLength ||
        header.height > kMaxChunkLength) {
        return Damaged("its header gives a size of " + std::to_string(header.width) + " x " +
                       std::to_string(header.height));
    }
    if (!ValidDepth(header.colourType, header.bitDepth) || d[10] != 0 || d[11] != 0 || d[12] > 1) {
        return Damaged("its header names no valid pixel format");
    }
    return {};
}

// The carrier rules, for a header that is valid PNG.
PngResult CarrierRules(const PngHeader& header, bool transparentColour, bool animated) {
    PngResult result;
    result.status = PngStatus::kNotACarrier;
    if (header.colourType == 3) {
        result.refusal = PngRefusal::kPalette;
        result.message =
            "a palette PNG cannot carry a sealed message (its samples are palette indices); "
            "convert it to RGB first";
    } else if (header.bitDepth == 16) {
        result.refusal = PngRefusal::kSixteenBits;
        result.message =
            "a PNG of 16-bit samples cannot carry a sealed message; convert it to 8 bits a "
            "sample first";
    } else if (header.bitDepth < 8) {
        result.refusal = PngRefusal::kFewBits;
        result.message = "a greyscale PNG of " + std::to_string(header.bitDepth) +
                         "-bit samples cannot carry a sealed message (a change would show); "
                         "convert it to 8-bit greyscale first";
    } else if (transparentColour) {
        result.refusal = PngRefusal::kTransparentColour;
        result.message =
            "a PNG with a transparent colour (tRNS) cannot carry a sealed message (a changed "
            "sample could make a pixel transparent); convert it to RGBA or greyscale with "
            "alpha first";
    } else if (animated) {
        result.refusal = PngRefusal::kAnimated;
        result.message =
            "an animated PNG cannot carry a sealed message (its frames after the first would be "
            "lost); save one frame as a still PNG first";
    } else {
        return {};
    }
    return result;
}

PngResult Limits(const PngHeader& header, size_t keptChunks) {
    const uint64_t pixels = uint64_t{header.width} * header.height;
    if (header.width > kPngMaxSide || header.height > kPngMaxSide || pixels > kPngMaxPixels) {
        return PngFailure(PngStatus::kTooLarge,
                          "the PNG picture is too large (" + std::to_string(header.width) + " x " +
                              std::to_string(header.height) + " pixels; at most " +
                              std::to_string(kPngMaxSide) + " a side and " +
                              std::to_string(kPngMaxPixels) + " pixels in all)");
    }
    if (keptChunks > kPngMaxKeptChunks) {
        return PngFailure(PngStatus::kTooLarge, "the PNG file has more than " +
                                                    std::to_string(kPngMaxKeptChunks) +
                                                    " text and colour chunks");
    }
    return {};
}

}  // namespace

PngResult PngFailure(PngStatus status, const std::string& message) {
    PngResult result;
    result.status = status;
    result.message = message;
    return result;
}

bool HasPngSignature(const unsigned char* file, size_t length) {
    return length >= kPngSignatureBytes && std::memcmp(file, kSignature, kPngSignatureBytes) == 0;
}

bool IsKeptChunk(const std::string& type) {
    static const char* const kKept[] = {"tEXt", "zTXt", "iTXt", "gAMA", "cHRM", "sRGB",
                                        "iCCP", "cICP", "bKGD", "pHYs", "eXIf"};
    for (const char* kept : kKept) {
        if (type == kept) {
            return true;
        }
    }
    return false;
}

PictureLayout LayoutOfHeader(const PngHeader& header) {
    return static_cast<PictureLayout>(header.colourType);
}

bool ReadPngHeader(const unsigned char* file, size_t length, PngHeader& header) {
    bool read = false;
    WalkChunks(file, length, [&](const Chunk& chunk) {
        PngResult result = ParseHeader(chunk, header);
        read = result.Ok();
        return PngFailure(PngStatus::kDamaged, "");  // stop after the first chunk
    });
    return read;
}

PngResult ScanPng(const unsigned char* file, size_t length, PngStructure& structure) {
    structure = PngStructure();
    bool seenPalette = false, transparentColour = false, animated = false;
    // 0: no IDAT yet, 1: inside the IDAT run, 2: after it.
    int imageData = 0;
    uint64_t imageDataBytes = 0;
    size_t index = 0;
    PngResult walked = WalkChunks(file, length, [&](const Chunk& chunk) -> PngResult {
        if (index++ == 0) {
            PngResult header = ParseHeader(chunk, structure.header);
            structure.headerRead = header.Ok();
            return header;
        }
        if (chunk.type == "IDAT") {
            if (imageData == 2) {
                return Damaged(At(chunk) + " is apart from the other image data");
            }
            imageData = 1;
            imageDataBytes += chunk.length;
            return {};
        }
        if (imageData == 1) {
            imageData = 2;
        }
        if (chunk.type == "IEND") {
            return imageData == 0 ? Damaged("it has no image data (IDAT)") : PngResult();
        }
        if (chunk.type == "PLTE") {
            if (seenPalette || imageData != 0) {
                return Damaged(At(chunk) + " is out of place");
            }
            seenPalette = true;
            return {};
        }
        if (IsCritical(chunk.type)) {
            return Damaged(At(chunk) + " is a critical chunk of an unknown kind");
        }
        if (chunk.type == "tRNS") {
            transparentColour = true;
        } else if (chunk.type == "acTL") {
            animated = true;
        } else if (IsKeptChunk(chunk.type)) {
            PictureChunk kept;
            kept.type = chunk.type;
            kept.data.assign(chunk.data, chunk.data + chunk.length);
            kept.place = imageData == 0 ? PictureChunk::Place::kBeforeImageData
                                        : PictureChunk::Place::kAfterImageData;
            if (structure.kept.size() <= kPngMaxKeptChunks) {
                structure.kept.push_back(std::move(kept));
            }
        }
        return {};
    });
    if (!walked.Ok()) {
        return walked;
    }
    if (structure.header.colourType == 3 && !seenPalette) {
        return Damaged("a palette picture without its palette (PLTE)");
    }
    PngResult carrier = CarrierRules(structure.header, transparentColour, animated);
    if (!carrier.Ok()) {
        return carrier;
    }
    PngResult limits = Limits(structure.header, structure.kept.size());
    if (!limits.Ok()) {
        return limits;
    }
    // Deflate expands at most 1032-fold, so image data too short for the
    // samples alone is refused before their memory is allocated.
    const uint64_t sampleBytes = uint64_t{structure.header.width} * structure.header.height *
                                 ChannelsOf(LayoutOfHeader(structure.header));
    if (sampleBytes > imageDataBytes * kDeflateMaxExpansion + 1024) {
        return Damaged("its image data is too short for its size");
    }
    return {};
}

PngResult AssemblePng(const std::vector<unsigned char>& encoded, const Picture& picture,
                      std::vector<unsigned char>& file) {
    file.clear();
    std::vector<Chunk> imageData;
    PngHeader header;
    size_t index = 0;
    PngResult walked = WalkChunks(encoded.data(), encoded.size(), [&](const Chunk& chunk) {
        if (index++ == 0) {
            return ParseHeader(chunk, header);
        }
        if (chunk.type == "IDAT") {
            imageData.push_back(chunk);
        }
        return PngResult();
    });
    if (!walked.Ok() || imageData.empty() || header.width != picture.width ||
        header.height != picture.height || header.bitDepth != 8 ||
        header.colourType != static_cast<uint8_t>(picture.layout) || header.interlaced) {
        return PngFailure(PngStatus::kPlatformFailure,
                          "the PNG encoder wrote another picture than the one given" +
                              (walked.Ok() ? std::string() : " (" + walked.message + ")"));
    }

    auto append = [&file](const std::string& type, const unsigned char* data, size_t length) {
        AppendBigEndian32(file, static_cast<uint32_t>(length));
        const size_t typeAt = file.size();
        file.insert(file.end(), type.begin(), type.end());
        file.insert(file.end(), data, data + length);
        AppendBigEndian32(file, PngCrc(file.data() + typeAt, length + 4));
    };
    auto appendKept = [&](PictureChunk::Place place) {
        for (const PictureChunk& chunk : picture.chunks) {
            if (chunk.place == place) {
                append(chunk.type, chunk.data.data(), chunk.data.size());
            }
        }
    };

    file.assign(kSignature, kSignature + kPngSignatureBytes);
    append("IHDR", encoded.data() + kPngSignatureBytes + 8, kIhdrBytes);
    appendKept(PictureChunk::Place::kBeforeImageData);
    for (const Chunk& chunk : imageData) {
        append("IDAT", chunk.data, chunk.length);
    }
    appendKept(PictureChunk::Place::kAfterImageData);
    append("IEND", nullptr, 0);
    return {};
}

uint32_t PngCrc(const unsigned char* bytes, size_t length, uint32_t crc) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < length; ++i) {
        crc = table[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);
    }
    return ~crc;
}
