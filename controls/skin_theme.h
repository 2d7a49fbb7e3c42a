// A loaded skin together with the GDI fonts made from it. Shared (through
// shared_ptr) by the skin control and by every window it skins, so that a
// skinned window keeps painting correctly whichever of them goes first.
// Used on the user-interface thread only.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "skin_model.h"

class SkinTheme {
public:
    explicit SkinTheme(SkinDefinition definition) : m_definition(std::move(definition)) {}
    ~SkinTheme();
    SkinTheme(const SkinTheme&) = delete;
    SkinTheme& operator=(const SkinTheme&) = delete;

    const SkinDefinition& Definition() const { return m_definition; }

    // A font for `spec`, made once and kept until the theme goes. A vertical
    // font writes upwards (rotated by 90 degrees).
    HFONT Font(const FontSpec& spec, bool vertical = false) const;

private:
    struct CachedFont {
        FontSpec spec;
        bool vertical;
        HFONT font;
    };
    SkinDefinition m_definition;
    mutable std::vector<CachedFont> m_fonts;
};

using SkinThemePtr = std::shared_ptr<const SkinTheme>;

// Converts a rectangle in dialog units of `window` into its client pixels.
// Windows that are not dialogs use the system's dialog base units.
RECT DialogUnitsToPixels(HWND window, const DialogRect& rect);

// The message a skinned window answers by painting its background under a
// child: wParam is the child's HDC, lParam the child window; result 1.
UINT PaintBackgroundMessage();

// Paints into `dc` (the child's client coordinates) what the parent shows
// behind `child`, as the parent's skin paints it; a parent without a skin
// gives the plain dialog colour.
void PaintParentBackground(HWND child, HDC dc);

Rgb MixColors(Rgb a, Rgb b, float t);
inline COLORREF ToColorRef(Rgb c) { return RGB(c.r, c.g, c.b); }
