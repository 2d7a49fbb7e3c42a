#include "png_codec.h"

#include <new>

#include "png_limits.h"
#include "png_platform_codec.h"

namespace {

PngResult OutOfMemory() {
    return PngFailure(PngStatus::kPlatformFailure, "not enough memory for the PNG picture");
}

}  // namespace

PngResult ReadPng(const unsigned char* file, size_t length, Picture& picture) {
    picture = Picture();
    PngStructure structure;
    PngResult result = ScanPng(file, length, structure);
    if (!result.Ok()) {
        return result;
    }
    const PngHeader& header = structure.header;
    Picture read;
    read.width = header.width;
    read.height = header.height;
    read.layout = LayoutOfHeader(header);
    read.interlaced = header.interlaced;
    read.chunks = std::move(structure.kept);
    try {
        read.samples.resize(read.RowBytes() * read.height);
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    }
    result = PlatformDecodePng(file, length, header, read.samples.data());
    if (result.Ok()) {
        picture = std::move(read);
    }
    return result;
}

PngResult WritePng(const Picture& picture, std::vector<unsigned char>& file) {
    file.clear();
    const uint64_t pixels = uint64_t{picture.width} * picture.height;
    if (picture.width == 0 || picture.height == 0 || picture.width > kPngMaxSide ||
        picture.height > kPngMaxSide || pixels > kPngMaxPixels ||
        picture.samples.size() != pixels * ChannelsOf(picture.layout)) {
        return PngFailure(PngStatus::kTooLarge, "the picture's size is out of bounds for PNG");
    }
    for (const PictureChunk& chunk : picture.chunks) {
        if (!IsKeptChunk(chunk.type) || chunk.data.size() > 0x7fffffff) {
            return PngFailure(PngStatus::kPlatformFailure,
                              "a chunk to carry over is not a text or colour chunk");
        }
    }
    if (!PlatformPngEncoderWrites(picture.layout)) {
        PngResult result = PngFailure(
            PngStatus::kNotACarrier,
            std::string("this platform's PNG encoder cannot write ") + LayoutName(picture.layout) +
                " pictures; convert the picture to RGB with alpha, or seal it on Linux");
        result.refusal = PngRefusal::kNoEncoder;
        return result;
    }
    try {
        std::vector<unsigned char> encoded;
        PngResult result = PlatformEncodePng(picture, encoded);
        if (!result.Ok()) {
            return result;
        }
        return AssemblePng(encoded, picture, file);
    } catch (const std::bad_alloc&) {
        file.clear();
        return OutOfMemory();
    }
}

bool PngEncoderWrites(PictureLayout layout) { return PlatformPngEncoderWrites(layout); }

const char* PngCodecName() { return PlatformPngCodecName(); }
