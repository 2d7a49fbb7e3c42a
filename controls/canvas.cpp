#include "canvas.h"

#include <cmath>

namespace {

uint8_t Lerp(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(a + (b - a) * t));
}

}  // namespace

Rgb GradientAt(const Fill& fill, float top, float bottom, float y) {
    if (fill.top == fill.bottom || bottom <= top) return fill.top;
    float t = (y - top) / (bottom - top);
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return {Lerp(fill.top.r, fill.bottom.r, t), Lerp(fill.top.g, fill.bottom.g, t),
            Lerp(fill.top.b, fill.bottom.b, t)};
}

bool InsideRoundRect(const RectF& r, float radius, float x, float y) {
    if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return false;
    float maxRadius = std::fmin(r.Width(), r.Height()) / 2.0f;
    if (radius > maxRadius) radius = maxRadius;
    if (radius <= 0.0f) return true;
    float cx =
        x < r.left + radius ? r.left + radius : (x > r.right - radius ? r.right - radius : x);
    float cy =
        y < r.top + radius ? r.top + radius : (y > r.bottom - radius ? r.bottom - radius : y);
    float dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

int ClassifyRoundRect(const RectF& r, float radius, int x, int y) {
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    const float right = left + 1.0f, bottom = top + 1.0f;
    if (right <= r.left || left >= r.right || bottom <= r.top || top >= r.bottom)
        return Canvas::kOutside;
    if (left < r.left || right > r.right || top < r.top || bottom > r.bottom)
        return Canvas::kSample;
    float maxRadius = std::fmin(r.Width(), r.Height()) / 2.0f;
    if (radius > maxRadius) radius = maxRadius;
    // Away from the four corners the rectangle is straight.
    if ((left >= r.left + radius && right <= r.right - radius) ||
        (top >= r.top + radius && bottom <= r.bottom - radius))
        return Canvas::kInside;
    return Canvas::kSample;
}

bool InsideEllipse(const RectF& r, float x, float y) {
    float rx = r.Width() / 2.0f, ry = r.Height() / 2.0f;
    if (rx <= 0.0f || ry <= 0.0f) return false;
    float dx = (x - (r.left + rx)) / rx, dy = (y - (r.top + ry)) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

bool InsidePolygon(const PointF* p, size_t count, float x, float y) {
    bool inside = false;
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        if ((p[i].y > y) != (p[j].y > y)) {
            float crossX = p[j].x + (y - p[j].y) * (p[i].x - p[j].x) / (p[i].y - p[j].y);
            if (x < crossX) inside = !inside;
        }
    }
    return inside;
}

bool InsideCapsule(PointF a, PointF b, float halfWidth, float x, float y) {
    float vx = b.x - a.x, vy = b.y - a.y;
    float lengthSquared = vx * vx + vy * vy;
    float t = lengthSquared > 0.0f ? ((x - a.x) * vx + (y - a.y) * vy) / lengthSquared : 0.0f;
    if (t < 0.0f) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    float dx = x - (a.x + t * vx), dy = y - (a.y + t * vy);
    return dx * dx + dy * dy <= halfWidth * halfWidth;
}

void Canvas::Blend(int x, int y, Rgb color, int alpha) {
    uint32_t& pixel = m_pixels[static_cast<size_t>(y) * m_width + x];
    const uint32_t value = (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
    if (alpha >= 256) {
        pixel = value;
        return;
    }
    const uint32_t keep = 256 - static_cast<uint32_t>(alpha), take = static_cast<uint32_t>(alpha);
    uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t channel =
            (((pixel >> shift) & 0xFF) * keep + ((value >> shift) & 0xFF) * take + 128) >> 8;
        mixed |= channel << shift;
    }
    pixel = mixed;
}

void Canvas::Clear(const Fill& fill) {
    for (int y = 0; y < m_height; ++y) {
        Rgb c = GradientAt(fill, 0.0f, static_cast<float>(m_height), y + 0.5f);
        uint32_t value = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        for (int x = 0; x < m_width; ++x) m_pixels[static_cast<size_t>(y) * m_width + x] = value;
    }
}

void Canvas::FillRoundRect(const RectF& r, float radius, const Fill& fill, float opacity) {
    FillShape(
        r, r, fill, opacity, [&](float x, float y) { return InsideRoundRect(r, radius, x, y); },
        [&](int x, int y) { return ClassifyRoundRect(r, radius, x, y); });
}

void Canvas::StrokeRoundRect(const RectF& r, float radius, float width, Rgb color, float opacity) {
    RectF inner = r.Inset(width);
    float innerRadius = radius - width > 0.0f ? radius - width : 0.0f;
    FillShape(
        r, r, Fill{color, color}, opacity,
        [&](float x, float y) {
            return InsideRoundRect(r, radius, x, y) && !InsideRoundRect(inner, innerRadius, x, y);
        },
        [&](int x, int y) {
            int outer = ClassifyRoundRect(r, radius, x, y);
            if (outer == kOutside) return kOutside;
            int hole = ClassifyRoundRect(inner, innerRadius, x, y);
            if (hole == kInside) return kOutside;
            return outer == kInside && hole == kOutside ? kInside : kSample;
        });
}

void Canvas::FillEllipse(const RectF& r, Rgb color, float opacity) {
    FillShape(r, r, Fill{color, color}, opacity,
              [&](float x, float y) { return InsideEllipse(r, x, y); });
}

void Canvas::StrokeEllipse(const RectF& r, float width, Rgb color, float opacity) {
    RectF inner = r.Inset(width);
    FillShape(r, r, Fill{color, color}, opacity, [&](float x, float y) {
        return InsideEllipse(r, x, y) && !InsideEllipse(inner, x, y);
    });
}

void Canvas::FillPolygon(const PointF* points, size_t count, Rgb color, float opacity) {
    if (count < 3) return;
    RectF bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (size_t i = 1; i < count; ++i) {
        bounds.left = std::fmin(bounds.left, points[i].x);
        bounds.top = std::fmin(bounds.top, points[i].y);
        bounds.right = std::fmax(bounds.right, points[i].x);
        bounds.bottom = std::fmax(bounds.bottom, points[i].y);
    }
    FillShape(bounds, bounds, Fill{color, color}, opacity,
              [&](float x, float y) { return InsidePolygon(points, count, x, y); });
}

void Canvas::StrokeLine(PointF a, PointF b, float width, Rgb color, float opacity) {
    float h = width / 2.0f;
    RectF bounds{std::fmin(a.x, b.x) - h, std::fmin(a.y, b.y) - h, std::fmax(a.x, b.x) + h,
                 std::fmax(a.y, b.y) + h};
    FillShape(bounds, bounds, Fill{color, color}, opacity,
              [&](float x, float y) { return InsideCapsule(a, b, h, x, y); });
}

void Canvas::Shadow(const RectF& r, float radius, int depth, Rgb color, float strength) {
    // Layers from the widest and faintest inwards; where they overlap, near
    // the shape's edge, the shadow is darkest. Shifted down a little, as if
    // lit from above.
    for (int i = depth; i >= 1; --i) {
        RectF layer{r.left - i * 0.6f, r.top - i * 0.3f, r.right + i * 0.6f, r.bottom + i * 1.0f};
        FillRoundRect(layer, radius + i, Fill{color, color}, strength / depth);
    }
}
