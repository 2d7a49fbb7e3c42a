#include "sealed_picture.h"

#include <cctype>

#include "bitmap_samples.h"
#include "carrier_inspection.h"
#include "command_inputs.h"
#include "command_support.h"
#include "exit_codes.h"
#include "picture_samples.h"
#include "png_codec.h"
#include "sealed_command_support.h"

namespace {

const char* FormatName(PictureFormat format) {
    return format == PictureFormat::kPng ? "a PNG picture" : "a bitmap";
}

// The extension of the path's last component, in lower case ("" if none).
std::string LowerExtension(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return "";
    }
    std::string extension = path.substr(dot);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

}  // namespace

PictureFormat FormatOfImage(const std::vector<unsigned char>& head) {
    return HasPngSignature(head.data(), head.size()) ? PictureFormat::kPng : PictureFormat::kBitmap;
}

std::string OutputFormatMismatch(const std::string& outPath, PictureFormat format) {
    const std::string extension = LowerExtension(outPath);
    const PictureFormat named = extension == ".png"   ? PictureFormat::kPng
                                : extension == ".bmp" ? PictureFormat::kBitmap
                                                      : format;
    if (named == format) {
        return "";
    }
    return "--out names " + std::string(FormatName(named)) + " (" + extension +
           "), but the input is " + FormatName(format) +
           "; seal writes the format it reads, so give --out the extension " +
           (format == PictureFormat::kPng ? ".png" : ".bmp") + " or none";
}

int SealedPicture::Open(const std::string& path, OpenedFile& image, int32_t length,
                        const std::vector<unsigned char>& head, bool toSeal,
                        const std::string& suffix) {
    m_format = FormatOfImage(head);
    if (m_format == PictureFormat::kBitmap) {
        const CarrierInspection carrier =
            InspectCarrier(head.data(), head.size(), static_cast<size_t>(length));
        if (SealingVerdict(carrier) != CarrierVerdict::kSafe) {
            PrintError(path + ": " + SealedCarrierRefusal(carrier) + suffix);
            return kExitWouldDamage;
        }
        m_sampleCount = 3 * carrier.rows.width * carrier.rows.height;
        return kExitOk;
    }
    const int status = ReadImageHead(path, image, static_cast<size_t>(length), m_file);
    if (status != kExitOk) {
        return status;
    }
    const PngResult read = ReadPng(m_file.data(), m_file.size(), m_png);
    m_file = std::vector<unsigned char>();
    if (!read.Ok()) {
        PrintError(path + ": " + read.message + suffix);
        return read.status == PngStatus::kPlatformFailure ? kExitFileError : kExitWouldDamage;
    }
    if (toSeal && !PngEncoderWrites(m_png.layout)) {
        PrintError(path + ": this platform's PNG encoder cannot write " + LayoutName(m_png.layout) +
                   " pictures; convert the picture to RGB with alpha, or seal it on Linux" +
                   suffix);
        return kExitWouldDamage;
    }
    m_sampleCount = ColourSampleCountOf(m_png);
    return kExitOk;
}

int SealedPicture::ReadWhole(const std::string& path, OpenedFile& image, int32_t length) {
    if (m_format == PictureFormat::kPng) {
        return kExitOk;  // read and decoded by Open
    }
    return ReadImageHead(path, image, static_cast<size_t>(length), m_file);
}

SealStatus SealedPicture::Seal(const std::string& message, const std::string& passPhrase,
                               const SealServices& services) {
    if (m_format == PictureFormat::kPng) {
        PictureSamples samples(m_png);
        return SealIntoSamples(samples, message, passPhrase, services);
    }
    CarrierVerdict verdict;
    return SealMessageInBitmap(m_file.data(), m_file.size(), message, passPhrase, services,
                               verdict);
}

UnsealStatus SealedPicture::Unseal(const std::string& passPhrase, const CryptoPrimitives& crypto,
                                   std::string& message) {
    if (m_format == PictureFormat::kPng) {
        PictureSamples samples(m_png);
        return UnsealFromSamples(samples, passPhrase, crypto, SealProgress(), message);
    }
    CarrierVerdict verdict;
    return UnsealMessageFromBitmap(m_file.data(), m_file.size(), passPhrase, crypto, SealProgress(),
                                   message, verdict);
}

const std::vector<unsigned char>* SealedPicture::Encode(const std::string& path) {
    if (m_format == PictureFormat::kPng) {
        const PngResult written = WritePng(m_png, m_file);
        if (!written.Ok()) {
            PrintError(path + ": " + written.message + " (nothing was written)");
            return nullptr;
        }
    }
    return &m_file;
}
