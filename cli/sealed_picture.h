// The picture that seal and unseal work on, in either format that carries a
// sealed message: a bitmap, held as its file and sealed in place, or a PNG,
// decoded by the picture layer and encoded again (without interlacing, with
// its text and colour chunks; other ancillary chunks are dropped). The
// format is told by the file's signature, and the output keeps it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "file_io.h"
#include "sealed_carrier.h"
#include "sealed_message.h"

// PNG when the file starts with PNG's signature; anything else is judged by
// the bitmap rules (which name what it is when it is no bitmap).
PictureFormat FormatOfImage(const std::vector<unsigned char>& head);

// Empty when `outPath` may take a picture of `format`; otherwise why not:
// its extension (.bmp, .png, any case) names the other format. A name with
// another extension or none is taken as it is.
std::string OutputFormatMismatch(const std::string& outPath, PictureFormat format);

class SealedPicture {
public:
    // Judges whether the picture can carry a sealed message before anything
    // else is asked for: a bitmap from its `head` (its first bytes), a PNG
    // read whole and decoded (`toSeal`: and this platform can encode it
    // again). kExitOk, or the exit status after a line naming the cause,
    // followed by `suffix`.
    int Open(const std::string& path, OpenedFile& image, int32_t length,
             const std::vector<unsigned char>& head, bool toSeal, const std::string& suffix);

    PictureFormat Format() const { return m_carrier.Format(); }
    // The number of samples that carry bits (after Open).
    uint32_t SampleCount() const { return m_sampleCount; }

    // Reads what Open left unread (a bitmap's pixels). kExitOk or
    // kExitFileError (reported).
    int ReadWhole(const std::string& path, OpenedFile& image, int32_t length);

    // After ReadWhole. kNotACarrier only when the file changed between Open
    // and ReadWhole.
    SealStatus Seal(const std::string& message, const std::string& passPhrase,
                    const SealServices& services);
    UnsealStatus Unseal(const std::string& passPhrase, const CryptoPrimitives& crypto,
                        std::string& message);

    // The file to write after Seal: the bitmap as changed, or the PNG
    // encoded again. nullptr after a line saying why (kExitFileError).
    const std::vector<unsigned char>* Encode(const std::string& path);

private:
    uint32_t m_sampleCount = 0;
    SealedCarrier m_carrier;
};
