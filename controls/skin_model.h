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
// Colours, fills and rectangles are written as ini_values.h reads them.
// Unknown sections and keys are errors, so that a typing mistake in a skin is
// reported instead of ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "glyphs.h"
#include "ini_text.h"
#include "ini_values.h"

struct FontSpec {
    std::string face;
    int points = 8;
    bool bold = false;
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

// The elements of the main window's eleven push buttons. The main window has
// no captions of its own, so a skin that leaves one of them out (a file cut
// short, a misspelt section) would leave blank buttons: the skin control
// refuses such a skin when it loads it.
constexpr const char* kMainWindowElements[] = {"buttontab1", "buttontab2", "HelpButton", "Button1",
                                               "Button2",    "Button3",    "Button4",    "Button5",
                                               "Button6",    "Button7",    "Button8"};

// Empty when `skin` has every element of kMainWindowElements with a caption;
// otherwise the first that is missing or has none.
std::string MissingMainWindowElement(const SkinDefinition& skin);

// A glyph by its name in a skin file ("open", "text", ..., "emblem", "none").
bool ParseGlyph(std::string_view text, Glyph* out);
