#include "picture_preview.h"

#include <memory>
#include <new>
#include <vector>

#include "picture.h"
#include "png_codec.h"
#include "whole_file.h"

namespace {

// The picture's pixels as 32-bit BGRX rows, top row first, for StretchDIBits.
// Alpha is laid over white, as a viewer shows transparency.
std::vector<unsigned char> BgrxRows(const Picture& picture) {
    const uint32_t channels = ChannelsOf(picture.layout);
    const bool grey =
        picture.layout == PictureLayout::kGrey || picture.layout == PictureLayout::kGreyAlpha;
    const bool alpha = HasAlpha(picture.layout);
    std::vector<unsigned char> rows(size_t{picture.width} * picture.height * 4);
    const size_t pixels = size_t{picture.width} * picture.height;
    for (size_t i = 0; i < pixels; ++i) {
        const unsigned char* in = &picture.samples[i * channels];
        const unsigned r = in[0], g = grey ? in[0] : in[1], b = grey ? in[0] : in[2];
        const unsigned a = alpha ? in[channels - 1] : 255;
        auto over = [a](unsigned c) {
            return static_cast<unsigned char>((c * a + 255 * (255 - a)) / 255);
        };
        rows[i * 4 + 0] = over(b);
        rows[i * 4 + 1] = over(g);
        rows[i * 4 + 2] = over(r);
        rows[i * 4 + 3] = 0;
    }
    return rows;
}

}  // namespace

HBITMAP PngPreviewBitmap(const BYTE* file, size_t length, int width, int height) {
    if (!HasPngSignature(file, length)) return nullptr;
    Picture picture;
    if (!ReadPng(file, length, picture).Ok() || picture.width == 0 || picture.height == 0)
        return nullptr;
    std::vector<unsigned char> rows;
    try {
        rows = BgrxRows(picture);
    } catch (const std::bad_alloc&) {
        return nullptr;  // the picture stays empty, as for a file that is no picture
    }

    BITMAPINFO target = {};
    target.bmiHeader.biSize = sizeof target.bmiHeader;
    target.bmiHeader.biWidth = width;
    target.bmiHeader.biHeight = -height;  // top-down
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 32;
    target.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;

    BITMAPINFO source = target;
    source.bmiHeader.biWidth = static_cast<LONG>(picture.width);
    source.bmiHeader.biHeight = -static_cast<LONG>(picture.height);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::SetStretchBltMode(dc, HALFTONE);
    ::StretchDIBits(dc, 0, 0, width, height, 0, 0, static_cast<int>(picture.width),
                    static_cast<int>(picture.height), rows.data(), &source, DIB_RGB_COLORS,
                    SRCCOPY);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return bitmap;
}

HBITMAP PngPreviewOfFile(const CString& path, int width, int height) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
        return nullptr;
    unsigned char head[8];
    if (file.Read(head, sizeof head) != sizeof head || !HasPngSignature(head, sizeof head))
        return nullptr;
    file.Seek(0, CFile::begin);
    BYTE* read = nullptr;
    int length = 0;
    if (ReadWholeFile(file, read, length) != WholeFileResult::Read) return nullptr;
    std::unique_ptr<BYTE[]> bytes(read);
    return PngPreviewBitmap(bytes.get(), static_cast<size_t>(length), width, height);
}
