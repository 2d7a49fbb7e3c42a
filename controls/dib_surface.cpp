/*
 * Creates a 32-bit top-down DIB section selected into a memory DC, and frees both; on any failure
 * the bits stay null, so Ok() is false.
 */
#include "dib_surface.h"

DibSurface::DibSurface(HDC reference, int width, int height)
    : m_width(width > 0 ? width : 1), m_height(height > 0 ? height : 1) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = m_width;
    info.bmiHeader.biHeight = -m_height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_bitmap) return;
    m_dc = CreateCompatibleDC(reference);
    if (!m_dc) {
        DeleteObject(m_bitmap);
        m_bitmap = nullptr;
        return;
    }
    m_oldBitmap = SelectObject(m_dc, m_bitmap);
    m_bits = static_cast<uint32_t*>(bits);
}

DibSurface::~DibSurface() {
    if (m_dc) {
        // Reselect the original bitmap first so the DIB section is not still selected when it is
        // deleted.
        SelectObject(m_dc, m_oldBitmap);
        DeleteDC(m_dc);
    }
    if (m_bitmap) DeleteObject(m_bitmap);
}
