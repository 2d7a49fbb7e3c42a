// A picture held whole in memory as the carrier of a sealed message, in
// either format that carries one: a bitmap, whose file is sealed in place,
// or a PNG, decoded and encoded again (without interlacing, with its text
// and colour chunks). The command line and the window both seal and unseal
// through it, so that both write and read the same files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"
#include "png_structure.h"
#include "sealed_message.h"

enum class PictureFormat { kBitmap, kPng };

// PNG when the file starts with PNG's signature; anything else is judged by
// the bitmap rules (which name what it is when it is no bitmap).
PictureFormat FormatOfPicture(const unsigned char* head, size_t length);

class SealedCarrier {
public:
    // A bitmap file, whole. Whether it can carry a sealed message is told by
    // the core's SealingVerdict; sealing refuses one that cannot.
    void TakeBitmap(std::vector<unsigned char> file);
    // Decodes a whole PNG file; on failure the result says why.
    PngResult TakePng(const unsigned char* file, size_t length);

    PictureFormat Format() const { return m_format; }
    // The bitmap's bytes (sealed in place), or the PNG's after Encode.
    const std::vector<unsigned char>& File() const { return m_file; }
    // The decoded PNG (for a bitmap: empty).
    const Picture& Png() const { return m_png; }

    // The samples that may carry bits: 0 when the picture cannot carry a
    // sealed message (for a bitmap: its SealingVerdict is not kSafe).
    uint32_t SampleCount();

    SealStatus Seal(const std::string& message, const std::string& passPhrase,
                    const SealServices& services);
    UnsealStatus Unseal(const std::string& passPhrase, const CryptoPrimitives& crypto,
                        const SealProgress& progress, std::string& message);

    // After Seal, for a PNG: encodes the picture into File(). A bitmap needs
    // nothing and always succeeds.
    PngResult Encode();

private:
    PictureFormat m_format = PictureFormat::kBitmap;
    std::vector<unsigned char> m_file;
    Picture m_png;
};
