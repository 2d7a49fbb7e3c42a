// The anti-aliased painter: exact where shapes are axis-aligned, smooth at
// curves, and never writing outside the pixels it is given.
#include "canvas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "glyphs.h"

namespace {

constexpr uint32_t kGuard = 0x00ABCDEF;
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

uint32_t Pack(Rgb c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

// A canvas with a guard margin around it in the same memory block: rows of
// the canvas are full-width rows of a larger buffer, so a stray write lands in
// the guard.
struct GuardedCanvas {
    static constexpr int kMargin = 64;
    int width, height;
    std::vector<uint32_t> memory;
    GuardedCanvas(int w, int h)
        : width(w), height(h), memory(static_cast<size_t>(w) * (h + 2 * kMargin), kGuard) {
        for (int i = 0; i < w * h; ++i) memory[static_cast<size_t>(kMargin) * w + i] = Pack(kWhite);
    }
    Canvas Make() {
        return Canvas(memory.data() + static_cast<size_t>(kMargin) * width, width, height);
    }
    bool GuardsIntact() const {
        for (int i = 0; i < kMargin * width; ++i) {
            if (memory[i] != kGuard || memory[memory.size() - 1 - i] != kGuard) return false;
        }
        return true;
    }
};

}  // namespace

TEST(Canvas, AxisAlignedRectanglesAreExact) {
    GuardedCanvas g(20, 10);
    Canvas c = g.Make();
    c.FillRoundRect(RectF{2, 3, 7, 6}, 0.0f, Fill{kBlack, kBlack});
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 2 && x < 7 && y >= 3 && y < 6;
            EXPECT_EQ(c.Pixel(x, y), inside ? Pack(kBlack) : Pack(kWhite)) << x << "," << y;
        }
    }
}

TEST(Canvas, RoundedCornersAreSmoothAndTheInsideSolid) {
    GuardedCanvas g(40, 40);
    Canvas c = g.Make();
    c.FillRoundRect(RectF{0, 0, 40, 40}, 10.0f, Fill{kBlack, kBlack});
    EXPECT_EQ(c.Pixel(0, 0), Pack(kWhite));    // cut away by the corner
    EXPECT_EQ(c.Pixel(20, 20), Pack(kBlack));  // solid middle
    EXPECT_EQ(c.Pixel(20, 0), Pack(kBlack));   // straight edges are full
    int partial = 0;                           // pixels on the arc are partly covered
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            partial += c.Pixel(x, y) != Pack(kWhite) && c.Pixel(x, y) != Pack(kBlack);
    EXPECT_GE(partial, 10);
    // The four corners are mirror images.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(c.Pixel(x, y), c.Pixel(39 - x, y));
            EXPECT_EQ(c.Pixel(x, y), c.Pixel(x, 39 - y));
        }
    }
}

TEST(Canvas, GradientRunsFromTopToBottom) {
    GuardedCanvas g(4, 100);
    Canvas c = g.Make();
    c.Clear(Fill{Rgb{0, 0, 0}, Rgb{200, 100, 0}});
    EXPECT_LE(c.Pixel(0, 0) >> 16, 2u);
    EXPECT_GE(c.Pixel(0, 99) >> 16, 198u);
    for (int y = 1; y < 100; ++y)
        EXPECT_GE(c.Pixel(0, y) >> 16, c.Pixel(0, y - 1) >> 16);  // never steps back
}

TEST(Canvas, StrokeCoversTheBorderOnly) {
    GuardedCanvas g(10, 10);
    Canvas c = g.Make();
    c.StrokeRoundRect(RectF{0, 0, 10, 10}, 0.0f, 1.0f, kBlack);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(c.Pixel(i, 0), Pack(kBlack));
        EXPECT_EQ(c.Pixel(0, i), Pack(kBlack));
        EXPECT_EQ(c.Pixel(9, i), Pack(kBlack));
    }
    for (int y = 1; y < 9; ++y)
        for (int x = 1; x < 9; ++x) EXPECT_EQ(c.Pixel(x, y), Pack(kWhite));
}

TEST(Canvas, HalfOpacityMixesHalfWay) {
    GuardedCanvas g(2, 2);
    Canvas c = g.Make();
    c.FillRoundRect(RectF{0, 0, 2, 2}, 0.0f, Fill{kBlack, kBlack}, 0.5f);
    uint32_t red = c.Pixel(1, 1) >> 16;
    EXPECT_GE(red, 126u);
    EXPECT_LE(red, 129u);
}

TEST(Canvas, ShapesReachingOutsideAreClipped) {
    GuardedCanvas g(30, 20);
    Canvas c = g.Make();
    c.FillRoundRect(RectF{-50, -50, 80, 80}, 8.0f, Fill{kBlack, kWhite});
    c.FillEllipse(RectF{20, 10, 60, 60}, kBlack);
    c.StrokeLine(PointF{-10, -10}, PointF{100, 50}, 6.0f, kBlack);
    PointF triangle[] = {{-20, 5}, {50, -30}, {40, 70}};
    c.FillPolygon(triangle, 3, kBlack);
    c.Shadow(RectF{0, 15, 30, 40}, 4.0f, 8, kBlack, 0.5f);
    EXPECT_TRUE(g.GuardsIntact());
}

// The quick whole-pixel answers for rounded rectangles must give exactly what
// sampling every pixel gives. Random shapes; the seed is printed and can be
// set with MORVANE_SEED.
TEST(Canvas, QuickPixelsMatchFullSampling) {
    unsigned seed = std::random_device{}();
    if (const char* chosen = std::getenv("MORVANE_SEED"))
        seed = static_cast<unsigned>(std::strtoul(chosen, nullptr, 10));
    std::printf("Canvas.QuickPixelsMatchFullSampling: MORVANE_SEED=%u\n", seed);
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-8.0f, 48.0f), size(0.5f, 40.0f),
        radius(0.0f, 15.0f), width(0.5f, 4.0f);
    for (int round = 0; round < 300; ++round) {
        RectF r{coordinate(random), coordinate(random), 0, 0};
        r.right = r.left + size(random);
        r.bottom = r.top + size(random);
        const float corner = radius(random), stroke = width(random);
        GuardedCanvas quick(40, 40), sampled(40, 40);
        Canvas q = quick.Make(), s = sampled.Make();
        const Fill fill{Rgb{10, 20, 30}, Rgb{200, 150, 100}};
        q.FillRoundRect(r, corner, fill, 0.8f);
        s.FillShape(r, r, fill, 0.8f,
                    [&](float x, float y) { return InsideRoundRect(r, corner, x, y); });
        q.StrokeRoundRect(r, corner, stroke, kBlack, 0.6f);
        RectF inner = r.Inset(stroke);
        const float innerCorner = corner - stroke > 0.0f ? corner - stroke : 0.0f;
        s.FillShape(r, r, Fill{kBlack, kBlack}, 0.6f, [&](float x, float y) {
            return InsideRoundRect(r, corner, x, y) && !InsideRoundRect(inner, innerCorner, x, y);
        });
        ASSERT_EQ(quick.memory, sampled.memory)
            << "round " << round << " rect " << r.left << "," << r.top << "," << r.right << ","
            << r.bottom << " radius " << corner << " stroke " << stroke;
    }
}

TEST(Glyphs, EveryGlyphDrawsInsideItsBoxOnly) {
    const Glyph glyphs[] = {Glyph::Open,  Glyph::Text,  Glyph::Reveal,  Glyph::Hide,
                            Glyph::About, Glyph::Close, Glyph::Picture, Glyph::Emblem,
                            Glyph::Seal,  Glyph::Unseal};
    for (int size : {8, 13, 16, 32}) {
        for (Glyph glyph : glyphs) {
            GuardedCanvas g(size + 10, size + 10);
            Canvas c = g.Make();
            DrawGlyph(c, glyph, RectF{5, 5, 5.0f + size, 5.0f + size}, kBlack, Rgb{255, 0, 0});
            int inked = 0;
            for (int y = 0; y < size + 10; ++y) {
                for (int x = 0; x < size + 10; ++x) {
                    bool inBox = x >= 5 && x < 5 + size && y >= 5 && y < 5 + size;
                    if (c.Pixel(x, y) != Pack(kWhite)) {
                        EXPECT_TRUE(inBox) << "glyph " << static_cast<int>(glyph) << " size "
                                           << size << " at " << x << "," << y;
                        ++inked;
                    }
                }
            }
            EXPECT_GT(inked, size * size / 10)
                << "glyph " << static_cast<int>(glyph) << " size " << size;
        }
    }
}
