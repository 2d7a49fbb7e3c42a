/*
 * Draws the button glyphs and the application emblem from filled and stroked shapes on a Canvas.
 * DrawGlyph sends each Glyph to one drawing routine, handing it a Grid built from the target box.
 * The Grid turns coordinates on a 16 x 16 design grid into canvas coordinates scaled to the box.
 * The emblem builds its own Grid and stacks a tile, a picture and a curtain in a fixed order, so
 * later shapes paint over earlier ones.
 */
#include "glyphs.h"

namespace {

// Maps the glyphs' 16 x 16 design grid onto a box.
struct Grid {
    RectF box;
    float scale;
    // The scale comes from the width alone, so the box is taken as square; with a box 32 wide the
    // scale is 2, and P(8, 8) lands 16, 16 from the top-left corner.
    explicit Grid(const RectF& b) : box(b), scale(b.Width() / 16.0f) {}
    PointF P(float x, float y) const { return {box.left + x * scale, box.top + y * scale}; }
    RectF R(float l, float t, float r, float b) const {
        return {box.left + l * scale, box.top + t * scale, box.left + r * scale,
                box.top + b * scale};
    }
    // Scales lengths such as corner radii and stroke widths by the same factor as positions.
    float L(float length) const { return length * scale; }
};

// Blends linearly from a at t = 0 to b at t = 1, rounding to nearest; a channel of 100 mixed
// toward 255 at t = 0.28 gives 100 + 43.4 + 0.5, stored as 143.
Rgb Mix(Rgb a, Rgb b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

void DrawFolder(Canvas& c, const Grid& g, Rgb color) {
    // The tab is drawn first, and the body, starting at 4.8, covers its lower part so only the top
    // of the tab shows.
    c.FillRoundRect(g.R(1.5f, 3.0f, 7.2f, 6.5f), g.L(1.0f), Fill{color, color});
    c.FillRoundRect(g.R(1.5f, 4.8f, 14.5f, 13.5f), g.L(1.3f), Fill{color, color});
}

void DrawDocument(Canvas& c, const Grid& g, Rgb color) {
    c.StrokeRoundRect(g.R(3.0f, 1.5f, 13.0f, 14.5f), g.L(1.6f), g.L(1.4f), color);
    c.StrokeLine(g.P(5.7f, 5.4f), g.P(10.3f, 5.4f), g.L(1.3f), color);
    c.StrokeLine(g.P(5.7f, 8.0f), g.P(10.3f, 8.0f), g.L(1.3f), color);
    c.StrokeLine(g.P(5.7f, 10.6f), g.P(8.8f, 10.6f), g.L(1.3f), color);
}

void DrawEye(Canvas& c, const Grid& g, Rgb color) {
    // The almond is where two large circles overlap.
    PointF upper = g.P(8.0f, 3.5f), lower = g.P(8.0f, 12.5f);
    float outer = g.L(8.0f), inner = g.L(6.7f);
    // True when the point lies within radius r of both circle centres, which is the lens-shaped
    // overlap of the two circles.
    auto almond = [&](float x, float y, float r) {
        float ax = x - upper.x, ay = y - upper.y, bx = x - lower.x, by = y - lower.y;
        return ax * ax + ay * ay <= r * r && bx * bx + by * by <= r * r;
    };
    // Painting inside the outer almond but outside the inner one leaves only an outline; the pupil
    // is filled on top afterwards.
    c.FillShape(g.box, g.box, Fill{color, color}, 1.0f,
                [&](float x, float y) { return almond(x, y, outer) && !almond(x, y, inner); });
    c.FillEllipse(g.R(5.8f, 5.8f, 10.2f, 10.2f), color);
}

void DrawLock(Canvas& c, const Grid& g, Rgb color) {
    PointF centre = g.P(8.0f, 6.2f);
    float outer = g.L(4.0f), inner = g.L(2.6f);
    RectF leftLeg = g.R(4.0f, 6.0f, 5.4f, 8.0f), rightLeg = g.R(10.6f, 6.0f, 12.0f, 8.0f);
    // The shackle is the upper half of a ring (points at or above the centre, between the inner
    // and outer radius) plus two short legs that reach down into the body.
    c.FillShape(g.box, g.box, Fill{color, color}, 1.0f, [&](float x, float y) {
        float dx = x - centre.x, dy = y - centre.y, d = dx * dx + dy * dy;
        bool arc = y <= centre.y && d <= outer * outer && d >= inner * inner;
        return arc || InsideRoundRect(leftLeg, 0.0f, x, y) || InsideRoundRect(rightLeg, 0.0f, x, y);
    });
    // The body is filled last, so it covers the lower ends of the shackle's legs.
    c.FillRoundRect(g.R(3.0f, 7.2f, 13.0f, 14.5f), g.L(1.6f), Fill{color, color});
}

void DrawInfo(Canvas& c, const Grid& g, Rgb color) {
    c.StrokeEllipse(g.R(1.5f, 1.5f, 14.5f, 14.5f), g.L(1.4f), color);
    c.FillEllipse(g.R(6.9f, 3.8f, 9.1f, 6.0f), color);
    c.FillRoundRect(g.R(7.1f, 7.0f, 8.9f, 12.0f), g.L(0.6f), Fill{color, color});
}

void DrawCross(Canvas& c, const Grid& g, Rgb color) {
    c.StrokeLine(g.P(4.5f, 4.5f), g.P(11.5f, 11.5f), g.L(2.0f), color);
    c.StrokeLine(g.P(11.5f, 4.5f), g.P(4.5f, 11.5f), g.L(2.0f), color);
}

void DrawPicture(Canvas& c, const Grid& g, Rgb color) {
    c.StrokeRoundRect(g.R(1.5f, 2.5f, 14.5f, 13.5f), g.L(1.5f), g.L(1.3f), color);
    PointF hills[] = {g.P(3.0f, 12.2f), g.P(6.5f, 7.2f), g.P(9.0f, 10.2f), g.P(10.6f, 8.6f),
                      g.P(13.0f, 12.2f)};
    // The five points trace two peaks, the second one lower, with both ends on the frame's lower
    // edge.
    c.FillPolygon(hills, 5, color);
    c.FillEllipse(g.R(9.7f, 4.3f, 12.3f, 6.9f), color);
}

// A closed envelope held by a round seal.
void DrawSealedEnvelope(Canvas& c, const Grid& g, Rgb color) {
    c.StrokeRoundRect(g.R(1.5f, 3.5f, 14.5f, 12.5f), g.L(1.2f), g.L(1.3f), color);
    c.StrokeLine(g.P(2.2f, 4.3f), g.P(8.0f, 8.8f), g.L(1.3f), color);
    c.StrokeLine(g.P(13.8f, 4.3f), g.P(8.0f, 8.8f), g.L(1.3f), color);
    c.FillEllipse(g.R(5.6f, 7.2f, 10.4f, 12.0f), color);
}

// The same envelope with its flap open.
void DrawOpenEnvelope(Canvas& c, const Grid& g, Rgb color) {
    c.StrokeRoundRect(g.R(1.5f, 6.5f, 14.5f, 14.5f), g.L(1.2f), g.L(1.3f), color);
    // These two lines meet above the body to form the raised flap; the next two form the inner
    // fold.
    c.StrokeLine(g.P(1.8f, 6.8f), g.P(8.0f, 1.8f), g.L(1.3f), color);
    c.StrokeLine(g.P(14.2f, 6.8f), g.P(8.0f, 1.8f), g.L(1.3f), color);
    c.StrokeLine(g.P(2.2f, 7.3f), g.P(8.0f, 11.2f), g.L(1.3f), color);
    c.StrokeLine(g.P(13.8f, 7.3f), g.P(8.0f, 11.2f), g.L(1.3f), color);
}

}  // namespace

void DrawEmblem(Canvas& c, const RectF& box, Rgb base, Rgb accent) {
    Grid g(box);
    const Rgb white{255, 255, 255};
    // The tile's fill pairs base mixed 28% toward white with base itself, and each later layer
    // paints over it.
    c.FillRoundRect(g.R(0.0f, 0.0f, 16.0f, 16.0f), g.L(3.6f), Fill{Mix(base, white, 0.28f), base});
    // The picture: a pale sky, hills in the tile's colour and the sun.
    c.FillRoundRect(g.R(3.0f, 3.4f, 13.0f, 12.8f), g.L(1.0f), Fill{white, white});
    // The sky sits one grid unit inside the white frame, so the frame stays visible around it.
    c.FillRoundRect(g.R(4.0f, 4.4f, 12.0f, 11.8f), 0.0f,
                    Fill{Mix(base, white, 0.78f), Mix(base, white, 0.9f)});
    PointF hills[] = {g.P(4.0f, 11.8f), g.P(6.6f, 8.0f), g.P(8.6f, 10.2f), g.P(10.0f, 9.0f),
                      g.P(12.0f, 11.8f)};
    c.FillPolygon(hills, 5, Mix(base, white, 0.15f));
    c.FillEllipse(g.R(9.3f, 5.3f, 11.3f, 7.3f), accent);
    // The curtain, drawn half across from the left, hangs from a rod.
    PointF drape[] = {g.P(3.0f, 3.0f),  g.P(8.4f, 3.0f),  g.P(7.6f, 5.2f), g.P(6.4f, 8.2f),
                      g.P(5.6f, 11.0f), g.P(5.4f, 12.8f), g.P(3.0f, 12.8f)};
    // The curtain is drawn after the hills and sun so that it covers the left part of the picture;
    // its fold line and the white rod follow it.
    c.FillPolygon(drape, 7, accent);
    c.StrokeLine(g.P(4.6f, 4.0f), g.P(4.2f, 12.2f), g.L(0.5f), Mix(accent, base, 0.35f), 0.7f);
    c.StrokeLine(g.P(2.4f, 3.0f), g.P(13.6f, 3.0f), g.L(0.9f), white);
}

void DrawGlyph(Canvas& canvas, Glyph glyph, const RectF& box, Rgb color, Rgb accent) {
    Grid g(box);
    switch (glyph) {
        case Glyph::None:
            break;
        case Glyph::Open:
            DrawFolder(canvas, g, color);
            break;
        case Glyph::Text:
            DrawDocument(canvas, g, color);
            break;
        case Glyph::Reveal:
            DrawEye(canvas, g, color);
            break;
        case Glyph::Hide:
            DrawLock(canvas, g, color);
            break;
        case Glyph::About:
            DrawInfo(canvas, g, color);
            break;
        case Glyph::Close:
            DrawCross(canvas, g, color);
            break;
        case Glyph::Picture:
            DrawPicture(canvas, g, color);
            break;
        case Glyph::Emblem:
            // Gets the raw box rather than the Grid, because DrawEmblem builds its own.
            DrawEmblem(canvas, box, color, accent);
            break;
        case Glyph::Seal:
            DrawSealedEnvelope(canvas, g, color);
            break;
        case Glyph::Unseal:
            DrawOpenEnvelope(canvas, g, color);
            break;
    }
}
