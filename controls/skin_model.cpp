#include "skin_model.h"

#include <cstdlib>

#include "ini_reader.h"

namespace {

constexpr const char* kStateNames[kFaceStateCount] = {"Normal", "Hover", "Pressed", "Selected",
                                                      "Disabled"};

Rgb Mix(Rgb a, Rgb b, int percentOfB) {
    auto mix = [&](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>((x * (100 - percentOfB) + y * percentOfB + 50) / 100);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}

// Reads an optional font override of a face or label; defaults come from the window.
bool ReadFont(IniSectionReader& reader, const FontSpec& defaults, FontSpec* out) {
    *out = defaults;
    out->bold = false;
    return reader.Text("Font", false, 1, 31, &out->face) &&
           reader.Int("FontSize", false, 6, 48, &out->points) &&
           reader.Bool("Bold", false, &out->bold);
}

bool ReadFace(const IniSection& section, const SkinDefinition& skin, ButtonFace* face,
              std::string* error) {
    IniSectionReader reader(section, error);
    face->name = section.name.substr(5);
    if (!reader.Int("Radius", false, 0, 30, &face->radius) ||
        !ReadFont(reader, skin.font, &face->font))
        return false;

    bool present[kFaceStateCount] = {};
    for (int i = 0; i < kFaceStateCount; ++i) {
        const std::string state = kStateNames[i];
        FaceLook& look = face->looks[i];
        bool required = (i == static_cast<int>(FaceState::Normal));
        bool hasFill = reader.Has(state + "Fill");
        present[i] = hasFill;
        if (!required && !hasFill) {
            if (reader.Has(state + "Border") || reader.Has(state + "Text") ||
                reader.Has(state + "Glyph")) {
                *error = "[" + section.name + "] " + state + "Border/Text/Glyph need " + state +
                         "Fill as well";
                return false;
            }
            continue;
        }
        if (!reader.FillValue(state + "Fill", true, &look.fill) ||
            !reader.Color(state + "Border", true, &look.border) ||
            !reader.Color(state + "Text", true, &look.text))
            return false;
        look.glyph = look.text;
        if (!reader.Color(state + "Glyph", false, &look.glyph)) return false;
    }

    // States that the skin leaves out borrow from their neighbours; a missing
    // disabled look is derived from the normal one, faded, so that a disabled
    // button never looks usable.
    const FaceLook& normal = face->looks[0];
    auto fallback = [&](FaceState state, const FaceLook& from) {
        if (!present[static_cast<int>(state)]) face->looks[static_cast<int>(state)] = from;
    };
    fallback(FaceState::Hover, normal);
    fallback(FaceState::Pressed, face->Look(FaceState::Hover));
    fallback(FaceState::Selected, face->Look(FaceState::Pressed));
    if (!present[static_cast<int>(FaceState::Disabled)]) {
        FaceLook faded = normal;
        faded.text = Mix(normal.text, normal.fill.top, 60);
        faded.glyph = faded.text;
        faded.border = Mix(normal.border, normal.fill.top, 50);
        face->looks[static_cast<int>(FaceState::Disabled)] = faded;
    }

    face->focus = normal.border;
    face->defaultBorder = normal.border;
    return reader.Color("Focus", false, &face->focus) &&
           reader.Color("Default", false, &face->defaultBorder) && reader.Finish();
}

bool ReadElement(const IniSection& section, const SkinDefinition& skin, SkinElement* element,
                 std::string* error) {
    IniSectionReader reader(section, error);
    element->name = section.name.substr(8);
    std::string faceName, layout = "row", glyph;
    if (!reader.Text("Caption", true, 0, 63, &element->caption) ||
        !reader.Text("Face", true, 1, 63, &faceName) ||
        !reader.Text("Glyph", false, 1, 31, &glyph) ||
        !reader.Text("Layout", false, 1, 31, &layout) ||
        !reader.Text("Group", false, 1, 31, &element->group) ||
        !reader.Bool("Selected", false, &element->selected))
        return false;

    bool found = false;
    for (size_t i = 0; i < skin.faces.size(); ++i) {
        if (skin.faces[i].name == faceName) {
            element->face = i;
            found = true;
        }
    }
    if (!found) return reader.Fail("Face", "no section [Face." + faceName + "]");
    if (!glyph.empty() && !ParseGlyph(glyph, &element->glyph))
        return reader.Fail("Glyph", "unknown glyph '" + glyph + "'");
    if (layout == "row")
        element->layout = ElementLayout::Row;
    else if (layout == "tab")
        element->layout = ElementLayout::Tab;
    else if (layout == "center")
        element->layout = ElementLayout::Center;
    else
        return reader.Fail("Layout", "'" + layout + "' is not row, tab or center");
    if (element->selected && element->group.empty())
        return reader.Fail("Selected", "only an element of a Group can be selected");
    return reader.Finish();
}

bool ReadPanel(const IniSection& section, SkinPanel* panel, std::string* error) {
    IniSectionReader reader(section, error);
    panel->name = section.name.substr(6);
    panel->hasBorder = reader.Has("Border");
    return reader.Rect("Rect", &panel->rect) && reader.FillValue("Fill", true, &panel->fill) &&
           reader.Color("Border", false, &panel->border) &&
           reader.Int("Radius", false, 0, 30, &panel->radius) &&
           reader.Int("Shadow", false, 0, 12, &panel->shadow) && reader.Finish();
}

bool ReadLabel(const IniSection& section, const SkinDefinition& skin, SkinLabel* label,
               std::string* error) {
    IniSectionReader reader(section, error);
    label->name = section.name.substr(6);
    label->color = skin.textColor;
    std::string align = "left";
    if (!reader.Rect("Rect", &label->rect) || !reader.Text("Text", true, 1, 255, &label->text) ||
        !reader.Color("Color", false, &label->color) ||
        !ReadFont(reader, skin.font, &label->font) || !reader.Text("Align", false, 1, 15, &align) ||
        !reader.Bool("Wrap", false, &label->wrap))
        return false;
    if (align == "left")
        label->align = TextAlign::Left;
    else if (align == "center")
        label->align = TextAlign::Center;
    else if (align == "right")
        label->align = TextAlign::Right;
    else
        return reader.Fail("Align", "'" + align + "' is not left, center or right");
    return reader.Finish();
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

const SkinElement* SkinDefinition::FindElement(std::string_view wanted) const {
    for (const SkinElement& element : elements) {
        if (element.name == wanted) return &element;
    }
    return nullptr;
}

SkinParseResult ParseSkinText(std::string_view text) {
    IniParseResult ini = ParseIniText(text);
    if (!ini.ok) {
        SkinParseResult result;
        result.error = ini.error;
        return result;
    }
    return ParseSkinDocument(ini.document);
}

SkinParseResult ParseSkinDocument(const IniDocument& document) {
    SkinParseResult result;
    SkinDefinition& skin = result.skin;
    std::string& error = result.error;

    const IniSection* header = document.Find("Skin");
    if (!header) {
        error = "no [Skin] section: this is not a Morvane skin";
        return result;
    }
    {
        IniSectionReader reader(*header, &error);
        int format = 0;
        if (!reader.Int("Format", true, 1, 1000, &format) ||
            !reader.Text("Name", false, 0, 63, &skin.name) || !reader.Finish())
            return result;
        if (format != kSkinFormatVersion) {
            error = "[Skin] Format " + std::to_string(format) + " is not supported (expected " +
                    std::to_string(kSkinFormatVersion) + ")";
            return result;
        }
    }

    const IniSection* window = document.Find("Window");
    if (!window) {
        error = "no [Window] section";
        return result;
    }
    {
        IniSectionReader reader(*window, &error);
        if (!reader.FillValue("Background", true, &skin.background) ||
            !reader.Color("TextColor", true, &skin.textColor) ||
            !reader.Text("Font", true, 1, 31, &skin.font.face) ||
            !reader.Int("FontSize", true, 6, 48, &skin.font.points) || !reader.Finish())
            return result;
    }

    // Faces first, because elements refer to them by name.
    for (const IniSection& section : document.sections) {
        if (!StartsWith(section.name, "Face.")) continue;
        if (section.name.size() == 5) {
            error = "[Face.] needs a name";
            return result;
        }
        ButtonFace face;
        if (!ReadFace(section, skin, &face, &error)) return result;
        skin.faces.push_back(face);
    }

    for (const IniSection& section : document.sections) {
        const std::string& name = section.name;
        if (name == "Skin" || name == "Window" || StartsWith(name, "Face.")) continue;
        if (StartsWith(name, "Element.") && name.size() > 8) {
            SkinElement element;
            if (!ReadElement(section, skin, &element, &error)) return result;
            skin.elements.push_back(element);
        } else if (StartsWith(name, "Panel.") && name.size() > 6) {
            SkinPanel panel;
            if (!ReadPanel(section, &panel, &error)) return result;
            skin.panels.push_back(panel);
        } else if (StartsWith(name, "Label.") && name.size() > 6) {
            SkinLabel label;
            if (!ReadLabel(section, skin, &label, &error)) return result;
            skin.labels.push_back(label);
        } else {
            error = "line " + std::to_string(section.line) + ": unknown section [" + name + "]";
            return result;
        }
    }

    // Within a group at most one element starts selected.
    for (size_t i = 0; i < skin.elements.size(); ++i) {
        for (size_t j = i + 1; j < skin.elements.size(); ++j) {
            const SkinElement& a = skin.elements[i];
            const SkinElement& b = skin.elements[j];
            if (a.selected && b.selected && a.group == b.group) {
                error = "group '" + a.group + "' has more than one selected element";
                return result;
            }
        }
    }

    result.ok = true;
    return result;
}

std::string MissingMainWindowElement(const SkinDefinition& skin) {
    for (const char* name : kMainWindowElements) {
        const SkinElement* element = skin.FindElement(name);
        if (!element) return "no [Element." + std::string(name) + "] for the main window";
        if (element->caption.empty()) return "[Element." + std::string(name) + "] has no caption";
    }
    return std::string();
}

bool ParseGlyph(std::string_view text, Glyph* out) {
    static const struct {
        const char* name;
        Glyph glyph;
    } kGlyphs[] = {
        {"none", Glyph::None},     {"open", Glyph::Open},       {"text", Glyph::Text},
        {"reveal", Glyph::Reveal}, {"hide", Glyph::Hide},       {"about", Glyph::About},
        {"close", Glyph::Close},   {"picture", Glyph::Picture}, {"emblem", Glyph::Emblem},
        {"seal", Glyph::Seal},     {"unseal", Glyph::Unseal}};
    for (const auto& entry : kGlyphs) {
        if (text == entry.name) {
            *out = entry.glyph;
            return true;
        }
    }
    return false;
}
