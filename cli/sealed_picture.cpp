#include "sealed_picture.h"

#include <cctype>
#include <utility>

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
    return FormatOfPicture(head.data(), head.size());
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
    if (FormatOfImage(head) == PictureFormat::kBitmap) {
        m_carrier.TakeBitmap(std::vector<unsigned char>());
        const CarrierInspection carrier =
            InspectCarrier(head.data(), head.size(), static_cast<size_t>(length));
        if (SealingVerdict(carrier) != CarrierVerdict::kSafe) {
            PrintError(path + ": " + SealedCarrierRefusal(carrier) + suffix);
            return kExitWouldDamage;
        }
        m_sampleCount = 3 * carrier.rows.width * carrier.rows.height;
        return kExitOk;
    }
    std::vector<unsigned char> file;
    const int status = ReadImageHead(path, image, static_cast<size_t>(length), file);
    if (status != kExitOk) {
        return status;
    }
    const PngResult read = m_carrier.TakePng(file.data(), file.size());
    if (!read.Ok()) {
        PrintError(path + ": " + read.message + suffix);
        return read.status == PngStatus::kPlatformFailure ? kExitFileError : kExitWouldDamage;
    }
    const Picture& png = m_carrier.Png();
    if (toSeal && !PngEncoderWrites(png.layout)) {
        PrintError(path + ": this platform's PNG encoder cannot write " + LayoutName(png.layout) +
                   " pictures; convert the picture to RGB with alpha, or seal it on Linux" +
                   suffix);
        return kExitWouldDamage;
    }
    m_sampleCount = ColourSampleCountOf(png);
    return kExitOk;
}

int SealedPicture::ReadWhole(const std::string& path, OpenedFile& image, int32_t length) {
    if (m_carrier.Format() == PictureFormat::kPng) {
        return kExitOk;  // read and decoded by Open
    }
    std::vector<unsigned char> file;
    const int status = ReadImageHead(path, image, static_cast<size_t>(length), file);
    if (status == kExitOk) {
        m_carrier.TakeBitmap(std::move(file));
    }
    return status;
}

SealStatus SealedPicture::Seal(const std::string& message, const std::string& passPhrase,
                               const SealServices& services) {
    return m_carrier.Seal(message, passPhrase, services);
}

UnsealStatus SealedPicture::Unseal(const std::string& passPhrase, const CryptoPrimitives& crypto,
                                   std::string& message) {
    return m_carrier.Unseal(passPhrase, crypto, SealProgress(), message);
}

const std::vector<unsigned char>* SealedPicture::Encode(const std::string& path) {
    const PngResult written = m_carrier.Encode();
    if (!written.Ok()) {
        PrintError(path + ": " + written.message + " (nothing was written)");
        return nullptr;
    }
    return &m_carrier.File();
}
