#include "sealed_command_support.h"

#include "sealed_message.h"

std::string CarrierRefusal(SampleCarrier carrier) {
    switch (carrier) {
        case SampleCarrier::kPalette:
            return "a bitmap of 1, 4, 8 or 16 bits per pixel (a palette or packed pixels) cannot "
                   "carry a sealed message; save it as a 24-bit bitmap first";
        case SampleCarrier::kCompressed:
            return "a compressed bitmap cannot carry a sealed message; save it uncompressed first";
        case SampleCarrier::kTruncated:
            return "the bitmap's headers promise more pixels than the file holds, so it cannot "
                   "carry a sealed message";
        case SampleCarrier::kNotABitmap:
        case SampleCarrier::kCarrier:
            break;
    }
    return "not an uncompressed 24- or 32-bit bitmap, so it cannot carry a sealed message";
}

std::string DescribeSealedCapacity(const std::vector<unsigned char>& image) {
    BitmapPixelLayout layout;
    const SampleCarrier carrier = InspectBitmapCarrier(image.data(), image.size(), layout);
    if (carrier != SampleCarrier::kCarrier) {
        return "none (" + CarrierRefusal(carrier) + ")";
    }
    const SealedCapacity capacity = SealedCapacityOf(layout.width * 3 * layout.rows);
    if (capacity.largest == 0) {
        return "none (the picture is too small for a sealed message)";
    }
    return std::to_string(capacity.largest) + " bytes at most; " +
           std::to_string(capacity.lowDetectability) +
           " bytes for low detectability (about 0.05 bits per sample)";
}
