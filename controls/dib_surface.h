// An off-screen 32-bit drawing surface: a memory DC with a top-down DIB
// section whose bits the Canvas paints directly, while GDI draws the text.
#pragma once

#include <windows.h>

#include <cstdint>

#include "canvas.h"

class DibSurface {
public:
    DibSurface(HDC reference, int width, int height);
    ~DibSurface();
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    bool Ok() const { return m_bits != nullptr; }
    HDC Dc() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const uint32_t* Bits() const { return m_bits; }

    // A painter over the bits; pending GDI drawing is finished first.
    Canvas MakeCanvas() {
        GdiFlush();
        return Canvas(m_bits, m_width, m_height);
    }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    uint32_t* m_bits = nullptr;
    int m_width;
    int m_height;
};
