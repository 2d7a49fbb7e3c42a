// A picture's colour samples seen as one flat list: what a sealed message is
// written into and read from, whatever file format holds the picture. Only
// samples of pixels are in the list: never a header, a palette, row padding
// or alpha.
#pragma once

#include <cstdint>

class PixelSamples {
public:
    virtual ~PixelSamples() = default;
    // The number of samples; below 2^31.
    virtual uint32_t Count() const = 0;
    virtual unsigned char Get(uint32_t index) const = 0;
    virtual void Set(uint32_t index, unsigned char value) = 0;
};
