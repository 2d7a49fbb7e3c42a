#include "sealed_support.h"

#include "bitmap_file.h"

bool CountingRandom::Fill(unsigned char* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = m_next++;
    }
    return true;
}

bool SeededRandom::Fill(unsigned char* bytes, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<unsigned char>(m_generator() >> 56);
    }
    return true;
}

bool FailingRandom::Fill(unsigned char* bytes, size_t length) {
    if (length > m_left) {
        return false;
    }
    m_left -= length;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<unsigned char>(i);
    }
    return true;
}

bool QuickKdfCrypto::DerivePbkdf2HmacSha256(const unsigned char* passPhrase,
                                            size_t passPhraseLength, const unsigned char* salt,
                                            size_t saltLength, uint32_t iterations,
                                            unsigned char* key, size_t keyLength) const {
    m_iterations.push_back(iterations);
    return m_real.DerivePbkdf2HmacSha256(passPhrase, passPhraseLength, salt, saltLength, 1, key,
                                         keyLength);
}

bool QuickKdfCrypto::HmacSha256(const unsigned char* key, size_t keyLength,
                                const unsigned char* data, size_t dataLength,
                                unsigned char mac[kSha256Bytes]) const {
    return m_real.HmacSha256(key, keyLength, data, dataLength, mac);
}

bool QuickKdfCrypto::SealAes256Gcm(const unsigned char key[kAes256KeyBytes],
                                   const unsigned char nonce[kGcmNonceBytes],
                                   const unsigned char* aad, size_t aadLength,
                                   const unsigned char* plaintext, size_t length,
                                   unsigned char* ciphertext,
                                   unsigned char tag[kGcmTagBytes]) const {
    return m_real.SealAes256Gcm(key, nonce, aad, aadLength, plaintext, length, ciphertext, tag);
}

GcmOpenResult QuickKdfCrypto::OpenAes256Gcm(const unsigned char key[kAes256KeyBytes],
                                            const unsigned char nonce[kGcmNonceBytes],
                                            const unsigned char* aad, size_t aadLength,
                                            const unsigned char* ciphertext, size_t length,
                                            const unsigned char tag[kGcmTagBytes],
                                            unsigned char* plaintext) const {
    return m_real.OpenAes256Gcm(key, nonce, aad, aadLength, ciphertext, length, tag, plaintext);
}

Bytes PictureBitmap(int32_t width, int32_t height, uint16_t bitsPerPixel, uint32_t seed) {
    BitmapShape shape;
    shape.width = width;
    shape.height = height;
    shape.bitsPerPixel = bitsPerPixel;
    Bytes file = BitmapFile(shape);
    const uint32_t rowBytes = BitmapRowBytes(width, bitsPerPixel);
    const uint32_t pixelBytes = static_cast<uint32_t>(width) * (bitsPerPixel / 8);
    const uint32_t rows = static_cast<uint32_t>(height < 0 ? -height : height);
    const Bytes noise = RandomBytes(size_t{pixelBytes} * rows, seed);
    for (uint32_t row = 0; row < rows; ++row) {
        for (uint32_t i = 0; i < pixelBytes; ++i) {
            file[kBitmapHeaderBytes + size_t{row} * rowBytes + i] =
                noise[size_t{row} * pixelBytes + i];
        }
    }
    return file;
}
