// A decoded picture's colour samples as the sealed format sees them: the
// picture's samples in their decoded order (top row first, each row left to
// right, each pixel's channels in order) with alpha left out, so that a
// sealed message never touches transparency.
#pragma once

#include <cstddef>
#include <cstdint>

#include "picture.h"
#include "pixel_samples.h"

// The colour channels of a pixel: all but alpha.
inline uint32_t ColourChannelsOf(PictureLayout layout) {
    return ChannelsOf(layout) - (HasAlpha(layout) ? 1 : 0);
}

// The number of colour samples, or 0 when it would not be below 2^31 (the
// picture layer's limits keep every readable picture well under that).
inline uint32_t ColourSampleCountOf(const Picture& picture) {
    const uint64_t count =
        uint64_t{picture.width} * picture.height * ColourChannelsOf(picture.layout);
    return count < (uint64_t{1} << 31) ? static_cast<uint32_t>(count) : 0;
}

// Reads and writes `picture.samples` in place; holds no copy. The picture
// must outlive it and keep its size and layout.
class PictureSamples final : public PixelSamples {
public:
    explicit PictureSamples(Picture& picture)
        : m_samples(picture.samples.data()),
          m_channels(ChannelsOf(picture.layout)),
          m_colours(ColourChannelsOf(picture.layout)),
          m_count(picture.samples.size() == size_t{picture.width} * picture.height * m_channels
                      ? ColourSampleCountOf(picture)
                      : 0) {}

    uint32_t Count() const override { return m_count; }
    unsigned char Get(uint32_t index) const override { return m_samples[Offset(index)]; }
    void Set(uint32_t index, unsigned char value) override { m_samples[Offset(index)] = value; }

private:
    size_t Offset(uint32_t index) const {
        if (m_colours == m_channels) {
            return index;  // no alpha: the samples are the list
        }
        const uint32_t pixel = index / m_colours;
        return size_t{pixel} * m_channels + (index - pixel * m_colours);
    }

    unsigned char* m_samples;
    uint32_t m_channels;
    uint32_t m_colours;
    uint32_t m_count;
};
