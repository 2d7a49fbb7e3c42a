// A small anti-aliased painter over a 32-bit pixel buffer (0x00RRGGBB, rows
// top-down), used for the skin's faces, panels, glyphs and the splash. GDI of
// the era draws jagged curves; this keeps rounded corners and glyphs smooth
// on every Windows version. Portable: the skin hands it the bits of a DIB
// section. Coverage is estimated with 4 x 4 samples per pixel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ini_values.h"

struct PointF {
    float x, y;
};

struct RectF {
    float left, top, right, bottom;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    RectF Inset(float d) const { return {left + d, top + d, right - d, bottom - d}; }
    RectF Offset(float dx, float dy) const {
        return {left + dx, top + dy, right + dx, bottom + dy};
    }
};

// Inside tests of the basic shapes, shared by the painter and its tests.
bool InsideRoundRect(const RectF& r, float radius, float x, float y);
// Whether the pixel (x, y) lies wholly inside the rounded rectangle
// (Canvas::kInside), wholly outside (Canvas::kOutside), or along its edge
// (Canvas::kSample).
int ClassifyRoundRect(const RectF& r, float radius, int x, int y);
bool InsideEllipse(const RectF& r, float x, float y);
bool InsidePolygon(const PointF* points, size_t count, float x, float y);
bool InsideCapsule(PointF a, PointF b, float halfWidth, float x, float y);

class Canvas {
public:
    Canvas(uint32_t* pixels, int width, int height)
        : m_pixels(pixels), m_width(width), m_height(height) {}

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    uint32_t Pixel(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

    // Fills every pixel with the fill's gradient over the canvas height.
    void Clear(const Fill& fill);
    void FillRoundRect(const RectF& r, float radius, const Fill& fill, float opacity = 1.0f);
    // A border `width` pixels wide along the inside of the rounded rectangle.
    void StrokeRoundRect(const RectF& r, float radius, float width, Rgb color,
                         float opacity = 1.0f);
    void FillEllipse(const RectF& r, Rgb color, float opacity = 1.0f);
    void StrokeEllipse(const RectF& r, float width, Rgb color, float opacity = 1.0f);
    void FillPolygon(const PointF* points, size_t count, Rgb color, float opacity = 1.0f);
    // A line with round ends.
    void StrokeLine(PointF a, PointF b, float width, Rgb color, float opacity = 1.0f);
    // A soft shadow `depth` pixels deep around (and mostly below) a rounded rectangle.
    void Shadow(const RectF& r, float radius, int depth, Rgb color, float strength);

    // Fills the shape whose inside test is `inside(x, y)` within `bounds`,
    // coloured by the gradient `fill` from `gradient.top` to `gradient.bottom`.
    template <class InsideTest>
    void FillShape(const RectF& bounds, const RectF& gradient, const Fill& fill, float opacity,
                   InsideTest inside) {
        FillShape(bounds, gradient, fill, opacity, inside, [](int, int) { return kSample; });
    }

    // The same, with a quick answer for whole pixels: `classify(x, y)` gives
    // kInside or kOutside for a pixel that lies wholly inside or outside the
    // shape, kSample where the samples must decide. Large shapes are then
    // sampled only along their edges.
    static constexpr int kSample = -1, kOutside = 0, kInside = 16;
    template <class InsideTest, class Classifier>
    void FillShape(const RectF& bounds, const RectF& gradient, const Fill& fill, float opacity,
                   InsideTest inside, Classifier classify);

private:
    // Mixes `color` into a pixel; `alpha` runs from 0 (none) to 256 (all).
    void Blend(int x, int y, Rgb color, int alpha);

    uint32_t* m_pixels;
    int m_width;
    int m_height;
};

Rgb GradientAt(const Fill& fill, float top, float bottom, float y);

template <class InsideTest, class Classifier>
void Canvas::FillShape(const RectF& bounds, const RectF& gradient, const Fill& fill, float opacity,
                       InsideTest inside, Classifier classify) {
    int x0 = static_cast<int>(bounds.left), y0 = static_cast<int>(bounds.top);
    int x1 = static_cast<int>(bounds.right + 1.0f), y1 = static_cast<int>(bounds.bottom + 1.0f);
    if (x0 < 0) x0 = 0;
    if (y0 < 0) y0 = 0;
    if (x1 > m_width) x1 = m_width;
    if (y1 > m_height) y1 = m_height;
    const int strength = static_cast<int>(opacity * 256.0f + 0.5f);
    for (int y = y0; y < y1; ++y) {
        Rgb color = GradientAt(fill, gradient.top, gradient.bottom, y + 0.5f);
        for (int x = x0; x < x1; ++x) {
            int hits = classify(x, y);
            if (hits == kSample) {
                hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        if (inside(x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f)) ++hits;
                    }
                }
            }
            if (hits) Blend(x, y, color, strength * hits / 16);
        }
    }
}
