// The skin's drawn symbols: small single-colour glyphs for buttons and the
// multi-colour emblem of the application. Everything is drawn from shapes,
// scaled to the box, so no bitmap resources are needed.
#pragma once

#include "canvas.h"
#include "ini_values.h"

// Small symbols that the skin draws itself, so that it needs no bitmaps.
enum class Glyph { None, Open, Text, Reveal, Hide, About, Close, Picture, Emblem, Seal, Unseal };

// Draws `glyph` into the square `box` in `color`. Glyph::Emblem uses
// `color` as its base and `accent` for its highlight; the others ignore `accent`.
void DrawGlyph(Canvas& canvas, Glyph glyph, const RectF& box, Rgb color, Rgb accent);

// The application's mark: a rounded tile in a gradient of `base`, a white
// picture with hills and an `accent` sun, half behind a curtain.
void DrawEmblem(Canvas& canvas, const RectF& box, Rgb base, Rgb accent);
