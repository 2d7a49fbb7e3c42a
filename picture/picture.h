// A decoded picture as the sealed code sees it: 8-bit samples, row after row
// from the top, the channels of each pixel side by side, plus the ancillary
// chunks of its file that are carried over unchanged when it is written
// again. Portable: no platform header, no codec.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The channels of a pixel, in sample order. The values are PNG's colour
// types, which name the same four layouts.
enum class PictureLayout : uint8_t {
    kGrey = 0,       // grey
    kRgb = 2,        // red, green, blue
    kGreyAlpha = 4,  // grey, alpha
    kRgba = 6,       // red, green, blue, alpha
};

inline uint32_t ChannelsOf(PictureLayout layout) {
    switch (layout) {
        case PictureLayout::kGrey:
            return 1;
        case PictureLayout::kGreyAlpha:
            return 2;
        case PictureLayout::kRgb:
            return 3;
        case PictureLayout::kRgba:
            return 4;
    }
    return 0;
}

// Alpha, when there is one, is the last channel of each pixel; every other
// channel is a colour sample.
inline bool HasAlpha(PictureLayout layout) {
    return layout == PictureLayout::kGreyAlpha || layout == PictureLayout::kRgba;
}

// "greyscale", "greyscale with alpha", "RGB", "RGB with alpha".
inline const char* LayoutName(PictureLayout layout) {
    switch (layout) {
        case PictureLayout::kGrey:
            return "greyscale";
        case PictureLayout::kGreyAlpha:
            return "greyscale with alpha";
        case PictureLayout::kRgb:
            return "RGB";
        case PictureLayout::kRgba:
            return "RGB with alpha";
    }
    return "unknown";
}

// An ancillary chunk of the file, kept as it was read: its four-letter type
// and its data (the CRC is computed again on writing).
struct PictureChunk {
    enum class Place : uint8_t { kBeforeImageData, kAfterImageData };
    std::string type;  // four ASCII letters, e.g. "tEXt"
    std::vector<unsigned char> data;
    Place place = Place::kBeforeImageData;

    bool operator==(const PictureChunk& other) const {
        return type == other.type && data == other.data && place == other.place;
    }
};

struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    PictureLayout layout = PictureLayout::kRgb;
    bool interlaced = false;  // as read; pictures are always written without interlacing
    // width * height * ChannelsOf(layout) samples, top row first.
    std::vector<unsigned char> samples;
    std::vector<PictureChunk> chunks;  // in file order

    size_t RowBytes() const { return size_t{width} * ChannelsOf(layout); }
};
