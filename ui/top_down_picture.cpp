#include "top_down_picture.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

// BITMAPINFO with room for the three colour masks of bit fields.
struct RowsInfo {
    BITMAPINFOHEADER header;
    DWORD masks[3];
};

// Reads the rows and turns them bottom-up, the order every drawing call
// takes without question. Null when they cannot all be read.
std::unique_ptr<BYTE[]> ReadRowsBottomUp(CFile& file, const TopDownRows& rows) {
    const uint64_t total = rows.rowBytes * rows.rows;  // within the file: no overflow
    if (total > 0x7FFFFFFFu) return nullptr;
    std::unique_ptr<BYTE[]> bytes(new (std::nothrow) BYTE[static_cast<size_t>(total)]);
    if (!bytes) return nullptr;
    file.Seek(static_cast<LONGLONG>(rows.pixelOffset), CFile::begin);
    if (file.Read(bytes.get(), static_cast<UINT>(total)) != total) return nullptr;
    const size_t rowBytes = static_cast<size_t>(rows.rowBytes);
    for (uint32_t top = 0, bottom = rows.rows - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(bytes.get() + top * rowBytes, bytes.get() + (top + 1) * rowBytes,
                         bytes.get() + bottom * rowBytes);
    return bytes;
}

}  // namespace

HBITMAP StretchTopDownRows(CFile& file, const TopDownRows& rows, int width, int height) {
    std::unique_ptr<BYTE[]> pixels = ReadRowsBottomUp(file, rows);
    if (!pixels) return nullptr;

    RowsInfo source{};
    source.header.biSize = sizeof source.header;
    source.header.biWidth = static_cast<LONG>(rows.width);
    source.header.biHeight = static_cast<LONG>(rows.rows);  // bottom-up now
    source.header.biPlanes = 1;
    source.header.biBitCount = static_cast<WORD>(rows.bitsPerPixel);
    source.header.biCompression = rows.bitFields ? BI_BITFIELDS : BI_RGB;
    source.masks[0] = rows.masks.red;
    source.masks[1] = rows.masks.green;
    source.masks[2] = rows.masks.blue;

    BITMAPINFO target{};
    target.bmiHeader.biSize = sizeof target.bmiHeader;
    target.bmiHeader.biWidth = width;
    target.bmiHeader.biHeight = height;
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 24;
    target.bmiHeader.biCompression = BI_RGB;

    void* targetBits = nullptr;
    HBITMAP picture = ::CreateDIBSection(nullptr, &target, DIB_RGB_COLORS, &targetBits, nullptr, 0);
    if (!picture) return nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ previous = ::SelectObject(dc, picture);
    ::SetStretchBltMode(dc, COLORONCOLOR);
    const int drawn = ::StretchDIBits(
        dc, 0, 0, width, height, 0, 0, source.header.biWidth, source.header.biHeight, pixels.get(),
        reinterpret_cast<const BITMAPINFO*>(&source), DIB_RGB_COLORS, SRCCOPY);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    if (drawn == 0 || drawn == static_cast<int>(GDI_ERROR)) {
        ::DeleteObject(picture);
        return nullptr;
    }
    return picture;
}
