// What a skin file describes: the look of a window (background, panels,
// labels) and of named button elements with their faces. Portable: the skin
// control turns this into GDI drawing; the tests read it natively.
//
// The skin file is an INI text (see ini_text.h) with these sections, all
// names case-sensitive:
//   [Skin]          Format = 1 (required), Name = free text
//   [Window]        Background = fill, TextColor = colour, Font = face, FontSize = points
//   [Panel.<name>]  Rect = x,y,w,h in dialog units, Fill = fill,
//                   Border = colour, Radius = px, Shadow = px     (drawn in file order)
//   [Label.<name>]  Rect, Text, Color, Font, FontSize, Bold, Align = left|center|right,
//                   Wrap = yes|no                                 (drawn after the panels)
//   [Face.<name>]   Radius, Font, FontSize, Bold, Focus = colour, Default = colour, and per
//                   state (Normal, Hover, Pressed, Selected, Disabled):
//                   <State>Fill, <State>Border, <State>Text, <State>Glyph
//   [Element.<name>] Caption, Face = <face name>, Glyph, Layout = row|tab|center,
//                   Group = name, Selected = yes|no
// A colour is #RRGGBB; a fill is one colour, or two (top and bottom of a
// vertical gradient) separated by blanks. Unknown sections and keys are
// errors, so that a typing mistake in a skin is reported instead of ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ini_text.h"

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// A vertical gradient from `top` to `bottom`; a plain colour has both equal.
struct Fill {
    Rgb top, bottom;
};

struct FontSpec {
    std::string face;
    int points = 8;
    bool bold = false;
};

// A rectangle in dialog units of the window the skin is applied to.
struct DialogRect {
    int x = 0, y = 0, width = 0, height = 0;
};

enum class FaceState { Normal, Hover, Pressed, Selected, Disabled };
constexpr int kFaceStateCount = 5;

struct FaceLook {
    Fill fill;
    Rgb border;
    Rgb text;
    Rgb glyph;
};

struct ButtonFace {
    std::string name;
    int radius = 4;  // corner radius in pixels
    FontSpec font;
    FaceLook looks[kFaceStateCount];
    Rgb focus;          // focus ring
    Rgb defaultBorder;  // border of the button that Enter presses

    const FaceLook& Look(FaceState state) const { return looks[static_cast<int>(state)]; }
};

// Small symbols that the skin draws itself, so that it needs no bitmaps.
enum class Glyph { None, Open, Text, Reveal, Hide, About, Close, Picture, Emblem };

// Row: glyph then caption, centred together. Tab: glyph above a caption that
// reads upwards (for tall narrow buttons). Center: caption only, centred.
enum class ElementLayout { Row, Tab, Center };

struct SkinElement {
    std::string name;
    std::string caption;
    size_t face = 0;  // index into SkinDefinition::faces
    Glyph glyph = Glyph::None;
    ElementLayout layout = ElementLayout::Row;
    std::string group;      // elements of one group behave like page tabs: one is selected
    bool selected = false;  // initially selected within its group
};

struct SkinPanel {
    std::string name;
    DialogRect rect;
    Fill fill;
    bool hasBorder = false;
    Rgb border;
    int radius = 0;  // pixels
    int shadow = 0;  // depth of the soft shadow in pixels, 0 for none
};

enum class TextAlign { Left, Center, Right };

struct SkinLabel {
    std::string name;
    DialogRect rect;
    std::string text;
    FontSpec font;
    Rgb color;
    TextAlign align = TextAlign::Left;
    bool wrap = false;
};

struct SkinDefinition {
    std::string name;
    Fill background;
    Rgb textColor;
    FontSpec font;
    std::vector<SkinPanel> panels;
    std::vector<SkinLabel> labels;
    std::vector<ButtonFace> faces;
    std::vector<SkinElement> elements;

    // The element named exactly `name` (case included), or nullptr.
    const SkinElement* FindElement(std::string_view name) const;
};

struct SkinParseResult {
    bool ok = false;
    std::string error;
    SkinDefinition skin;
};

// The skin format version this build reads.
constexpr int kSkinFormatVersion = 1;

SkinParseResult ParseSkinText(std::string_view text);
SkinParseResult ParseSkinDocument(const IniDocument& document);

// Shared value readers, also used by the splash file.
bool ParseColor(std::string_view text, Rgb* out);
bool ParseFill(std::string_view text, Fill* out);
bool ParseBool(std::string_view text, bool* out);
bool ParseInt(std::string_view text, int minimum, int maximum, int* out);
bool ParseDialogRect(std::string_view text, DialogRect* out);
bool ParseGlyph(std::string_view text, Glyph* out);
