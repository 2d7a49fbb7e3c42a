// PNG pixels through libpng (Linux). libpng reports errors by longjmp, so
// each call into it happens in a function that owns no C++ object: buffers
// are allocated by the callers, before libpng starts.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "png_limits.h"
#include "png_platform_codec.h"

namespace {

struct ErrorText {
    char text[160] = {};
};

struct MemoryReader {
    const unsigned char* data;
    size_t length;
    size_t at;
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* error = static_cast<ErrorText*>(png_get_error_ptr(png));
    std::snprintf(error->text, sizeof error->text, "%s", message != nullptr ? message : "");
    png_longjmp(png, 1);
}

// Warnings concern chunks that are skipped or repaired; the result stands.
void OnWarning(png_structp, png_const_charp) {}

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (count > reader->length - reader->at) {
        png_error(png, "the file ends early");
    }
    std::memcpy(out, reader->data + reader->at, count);
    reader->at += count;
}

void WriteToVector(png_structp png, png_bytep data, size_t count) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    bool failed = false;
    try {
        out->insert(out->end(), data, data + count);
    } catch (...) {
        failed = true;
    }
    if (failed) {
        png_error(png, "not enough memory for the encoded picture");
    }
}

void FlushNothing(png_structp) {}

enum class LibpngOutcome { kDone, kError, kNoMemory };

// The limits of every read: sizes as in png_limits.h (also checked before),
// and no ancillary chunk decoded at all: the chunk layer copies the kept
// ones itself, so a compressed text or profile is never inflated here.
void SetReadLimits(png_structp png) {
    png_set_user_limits(png, kPngMaxSide, kPngMaxSide);
    png_set_chunk_malloc_max(png, kPngChunkMallocMax);
    png_set_chunk_cache_max(png, 1);  // 1: no unknown chunk is stored
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
}

LibpngOutcome DecodeRows(MemoryReader* reader, ErrorText* error, const PngHeader* header,
                         png_bytep* rows, size_t rowBytes) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, OnError, OnWarning);
    if (png == nullptr) {
        return LibpngOutcome::kNoMemory;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return LibpngOutcome::kNoMemory;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return LibpngOutcome::kError;
    }
    SetReadLimits(png);
    png_set_read_fn(png, reader, ReadFromMemory);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != header->width ||
        png_get_image_height(png, info) != header->height ||
        png_get_bit_depth(png, info) != header->bitDepth ||
        png_get_color_type(png, info) != header->colourType) {
        png_error(png, "libpng reads another header");
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "libpng decodes rows of another length");
    }
    png_read_image(png, rows);
    // png_read_end is not called: the chunks after the image are the chunk
    // layer's, and compressed data past the last row (a bomb appended to a
    // small picture) is never inflated.
    png_destroy_read_struct(&png, &info, nullptr);
    return LibpngOutcome::kDone;
}

LibpngOutcome EncodeRows(std::vector<unsigned char>* out, ErrorText* error, const Picture* picture,
                         const png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, OnError, OnWarning);
    if (png == nullptr) {
        return LibpngOutcome::kNoMemory;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return LibpngOutcome::kNoMemory;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return LibpngOutcome::kError;
    }
    png_set_write_fn(png, out, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, picture->width, picture->height, 8, static_cast<int>(picture->layout),
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return LibpngOutcome::kDone;
}

std::vector<png_bytep> RowPointers(unsigned char* samples, size_t rowBytes, uint32_t height) {
    std::vector<png_bytep> rows(height);
    for (uint32_t y = 0; y < height; ++y) {
        rows[y] = samples + size_t{y} * rowBytes;
    }
    return rows;
}

PngResult Failure(LibpngOutcome outcome, const ErrorText& error, const char* damagedPrefix) {
    if (outcome == LibpngOutcome::kNoMemory) {
        return PngFailure(PngStatus::kPlatformFailure, "libpng could not start (out of memory)");
    }
    if (damagedPrefix == nullptr) {
        return PngFailure(PngStatus::kPlatformFailure,
                          std::string("libpng could not write the picture: ") + error.text);
    }
    return PngFailure(PngStatus::kDamaged, std::string(damagedPrefix) + error.text);
}

}  // namespace

PngResult PlatformDecodePng(const unsigned char* file, size_t length, const PngHeader& header,
                            unsigned char* samples) {
    const size_t rowBytes = size_t{header.width} * ChannelsOf(LayoutOfHeader(header));
    std::vector<png_bytep> rows = RowPointers(samples, rowBytes, header.height);
    MemoryReader reader{file, length, 0};
    ErrorText error;
    const LibpngOutcome outcome = DecodeRows(&reader, &error, &header, rows.data(), rowBytes);
    if (outcome == LibpngOutcome::kDone) {
        return {};
    }
    return Failure(outcome, error, "the PNG file is damaged: ");
}

PngResult PlatformEncodePng(const Picture& picture, std::vector<unsigned char>& encoded) {
    encoded.clear();
    // libpng only reads the rows; the pointers are not const in its API.
    std::vector<png_bytep> rows = RowPointers(const_cast<unsigned char*>(picture.samples.data()),
                                              picture.RowBytes(), picture.height);
    ErrorText error;
    const LibpngOutcome outcome = EncodeRows(&encoded, &error, &picture, rows.data());
    if (outcome == LibpngOutcome::kDone) {
        return {};
    }
    encoded.clear();
    return Failure(outcome, error, nullptr);
}

bool PlatformPngEncoderWrites(PictureLayout) { return true; }

const char* PlatformPngCodecName() {
    static const std::string name = std::string("libpng ") + png_get_libpng_ver(nullptr);
    return name.c_str();
}
