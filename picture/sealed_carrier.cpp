#include "sealed_carrier.h"

#include <utility>

#include "bitmap_samples.h"
#include "carrier_inspection.h"
#include "picture_samples.h"
#include "png_codec.h"

PictureFormat FormatOfPicture(const unsigned char* head, size_t length) {
    return HasPngSignature(head, length) ? PictureFormat::kPng : PictureFormat::kBitmap;
}

void SealedCarrier::TakeBitmap(std::vector<unsigned char> file) {
    m_format = PictureFormat::kBitmap;
    m_file = std::move(file);
    m_png = Picture();
}

PngResult SealedCarrier::TakePng(const unsigned char* file, size_t length) {
    m_format = PictureFormat::kPng;
    m_file = std::vector<unsigned char>();
    return ReadPng(file, length, m_png);
}

uint32_t SealedCarrier::SampleCount() {
    if (m_format == PictureFormat::kPng) return ColourSampleCountOf(m_png);
    const CarrierInspection carrier = InspectCarrier(m_file.data(), m_file.size());
    if (SealingVerdict(carrier) != CarrierVerdict::kSafe) return 0;
    return BitmapSamples(m_file.data(), carrier.rows).Count();
}

SealStatus SealedCarrier::Seal(const std::string& message, const std::string& passPhrase,
                               const SealServices& services) {
    if (m_format == PictureFormat::kPng) {
        PictureSamples samples(m_png);
        return SealIntoSamples(samples, message, passPhrase, services);
    }
    CarrierVerdict verdict;
    return SealMessageInBitmap(m_file.data(), m_file.size(), message, passPhrase, services,
                               verdict);
}

UnsealStatus SealedCarrier::Unseal(const std::string& passPhrase, const CryptoPrimitives& crypto,
                                   const SealProgress& progress, std::string& message) {
    if (m_format == PictureFormat::kPng) {
        PictureSamples samples(m_png);
        return UnsealFromSamples(samples, passPhrase, crypto, progress, message);
    }
    CarrierVerdict verdict;
    return UnsealMessageFromBitmap(m_file.data(), m_file.size(), passPhrase, crypto, progress,
                                   message, verdict);
}

PngResult SealedCarrier::Encode() {
    if (m_format == PictureFormat::kBitmap) return PngResult();
    return WritePng(m_png, m_file);
}
