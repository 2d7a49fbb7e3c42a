// The skin file format, and the skin that ships in res/: it must give the
// main window's eleven buttons their captions.
#include "skin_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadResource(const char* name) {
    std::ifstream file(std::string(MORVANE_RES_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::string kHeader =
    "[Skin]\nFormat=1\n"
    "[Window]\nBackground=#FFFFFF #000000\nTextColor=#102030\nFont=Tahoma\nFontSize=8\n";
const std::string kFace =
    "[Face.F]\nNormalFill=#FFFFFF\nNormalBorder=#000000\nNormalText=#112233\n";

SkinParseResult Parse(const std::string& text) { return ParseSkinText(text); }

}  // namespace

TEST(SkinModel, ShippedSkinDressesEveryButtonOfTheMainWindow) {
    SkinParseResult r = Parse(ReadResource("Morvane.skn"));
    ASSERT_TRUE(r.ok) << r.error;
    const struct {
        const char* element;
        const char* caption;
    } expected[] = {{"buttontab1", "Image"},   {"buttontab2", "Text"},   {"HelpButton", "?"},
                    {"Button1", "Open image"}, {"Button2", "Load text"}, {"Button3", "Reveal"},
                    {"Button4", "Hide"},       {"Button5", "About"},     {"Button6", "Close"},
                    {"Button7", "Seal"},       {"Button8", "Unseal"}};
    for (const auto& e : expected) {
        const SkinElement* element = r.skin.FindElement(e.element);
        ASSERT_NE(element, nullptr) << e.element;
        EXPECT_EQ(element->caption, e.caption);
    }
    EXPECT_EQ(r.skin.FindElement("button1"), nullptr);  // names match case included
    EXPECT_EQ(r.skin.FindElement("ButtonTab1"), nullptr);

    // The page buttons are one group, the image page selected at start.
    const SkinElement* image = r.skin.FindElement("buttontab1");
    const SkinElement* text = r.skin.FindElement("buttontab2");
    EXPECT_EQ(image->group, text->group);
    EXPECT_TRUE(image->selected);
    EXPECT_FALSE(text->selected);
    EXPECT_EQ(image->layout, ElementLayout::Tab);

    // Every face shows a disabled button differently from an enabled one.
    for (const ButtonFace& face : r.skin.faces) {
        EXPECT_NE(face.Look(FaceState::Disabled).text, face.Look(FaceState::Normal).text)
            << face.name;
        EXPECT_NE(face.Look(FaceState::Hover).border, face.Look(FaceState::Normal).border)
            << face.name;
    }
}

// A skin cut short, or one whose element for a button is misspelt or has no
// caption, would leave blank buttons: it must name what is missing.
TEST(SkinModel, EveryButtonOfTheMainWindowNeedsACaptionedElement) {
    const std::string shipped = ReadResource("Morvane.skn");
    EXPECT_EQ(MissingMainWindowElement(Parse(shipped).skin), "");
    for (const char* name : kMainWindowElements) {
        const std::string section = std::string("[Element.") + name + "]";
        const size_t at = shipped.find(section);
        ASSERT_NE(at, std::string::npos) << section;
        std::string misspelt = shipped;
        misspelt[at + 9] ^= 0x20;  // a letter of the name in the other case
        SkinParseResult r = Parse(misspelt);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_NE(MissingMainWindowElement(r.skin).find(name), std::string::npos) << name;

        std::string uncaptioned = shipped;
        const size_t caption = uncaptioned.find("Caption = ", at);
        uncaptioned.erase(caption + 10, uncaptioned.find('\n', caption) - caption - 10);
        r = Parse(uncaptioned);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_NE(MissingMainWindowElement(r.skin).find(name), std::string::npos) << name;
    }
    // Cut short before its elements, the file still reads as a skin.
    SkinParseResult cut = Parse(shipped.substr(0, shipped.find("\n[Element.")));
    ASSERT_TRUE(cut.ok) << cut.error;
    EXPECT_NE(MissingMainWindowElement(cut.skin), "");
}

TEST(SkinModel, ReadsPanelsLabelsFacesAndElements) {
    SkinParseResult r = Parse(
        kHeader + kFace +
        "[Panel.P]\nRect=1, 2, 30, 40\nFill=#010203\nBorder=#0A0B0C\nRadius=4\nShadow=3\n"
        "[Label.L]\nRect=0,0,10,10\nText=\" Hello \"\nAlign=center\nWrap=yes\nBold=yes\n"
        "[Element.E]\nCaption=Go\nFace=F\nGlyph=reveal\nLayout=tab\nGroup=g\nSelected=true\n");
    ASSERT_TRUE(r.ok) << r.error;
    const SkinDefinition& s = r.skin;
    EXPECT_EQ(s.background.top, (Rgb{255, 255, 255}));
    EXPECT_EQ(s.background.bottom, (Rgb{0, 0, 0}));
    ASSERT_EQ(s.panels.size(), 1u);
    EXPECT_EQ(s.panels[0].rect.x, 1);
    EXPECT_EQ(s.panels[0].rect.height, 40);
    EXPECT_TRUE(s.panels[0].hasBorder);
    EXPECT_EQ(s.panels[0].shadow, 3);
    ASSERT_EQ(s.labels.size(), 1u);
    EXPECT_EQ(s.labels[0].text, " Hello ");
    EXPECT_EQ(s.labels[0].color, s.textColor);  // labels default to the window's text colour
    EXPECT_TRUE(s.labels[0].font.bold);
    EXPECT_EQ(s.labels[0].font.face, "Tahoma");
    const SkinElement* e = s.FindElement("E");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->glyph, Glyph::Reveal);
    EXPECT_EQ(s.faces[e->face].name, "F");
}

TEST(SkinModel, MissingFaceStatesBorrowFromTheirNeighbours) {
    SkinParseResult r = Parse(kHeader + kFace +
                              "PressedFill=#445566\nPressedBorder=#000000\nPressedText=#FFFFFF\n");
    ASSERT_TRUE(r.ok) << r.error;
    const ButtonFace& f = r.skin.faces[0];
    EXPECT_EQ(f.Look(FaceState::Hover).fill.top, f.Look(FaceState::Normal).fill.top);
    EXPECT_EQ(f.Look(FaceState::Selected).fill.top, (Rgb{0x44, 0x55, 0x66}));  // from pressed
    EXPECT_EQ(f.Look(FaceState::Normal).glyph, f.Look(FaceState::Normal).text);
    // Without a disabled look the text fades towards the face, never stays the same.
    EXPECT_NE(f.Look(FaceState::Disabled).text, f.Look(FaceState::Normal).text);
    EXPECT_EQ(f.focus, f.Look(FaceState::Normal).border);
}

TEST(SkinModel, RejectsMalformedSkins) {
    const std::string good = kHeader + kFace + "[Element.E]\nCaption=Go\nFace=F\n";
    ASSERT_TRUE(Parse(good).ok) << Parse(good).error;
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        const char* why;
    } bad[] = {
        {"", "empty"},
        {replace("[Skin]\nFormat=1\n", ""), "no [Skin] header"},
        {replace("Format=1", "Format=2"), "unsupported format"},
        {replace("Format=1", "Format=one"), "format not a number"},
        {replace("[Window]", "[Windows]"), "no [Window] section"},
        {replace("TextColor=#102030", "TextColor=#10203"), "colour too short"},
        {replace("TextColor=#102030", "TextColor=#10203G"), "colour not hex"},
        {replace("TextColor=#102030", "TextColor=navy"), "colour by name"},
        {replace("Background=#FFFFFF #000000", "Background=#FFFFFF #000000 #111111"),
         "three-colour fill"},
        {replace("FontSize=8", "FontSize=100"), "font size out of range"},
        {replace("Font=Tahoma", "Font="), "empty font"},
        {replace("NormalText=#112233\n", ""), "face without normal text"},
        {replace("NormalText=#112233\n", "NormalText=#112233\nHoverText=#000000\n"),
         "hover text without hover fill"},
        {replace("Face=F", "Face=G"), "element with a missing face"},
        {replace("Caption=Go\n", ""), "element without caption"},
        {replace("Caption=Go", "Caption=" + std::string(64, 'x')), "caption too long"},
        {good + "Glyph=star\n", "unknown glyph"},
        {good + "Layout=diagonal\n", "unknown layout"},
        {good + "Selected=yes\n", "selected outside a group"},
        {good + "Colour=#000000\n", "unknown key"},
        {good + "[Element.E2]\nCaption=A\nFace=F\nGroup=g\nSelected=yes\n[Element.E3]\nCaption="
                "B\nFace=F\nGroup=g\n"
                "Selected=yes\n",
         "two selected in one group"},
        {good + "[Panel.P]\nFill=#000000\n", "panel without rect"},
        {good + "[Panel.P]\nRect=0,0,10\nFill=#000000\n", "rect of three numbers"},
        {good + "[Panel.P]\nRect=0,0,0,10\nFill=#000000\n", "rect of no width"},
        {good + "[Label.L]\nRect=0,0,5,5\n", "label without text"},
        {good + "[Label.L]\nRect=0,0,5,5\nText=x\nAlign=justify\n", "unknown alignment"},
        {good + "[Picture]\n", "unknown section"},
        {good + "[Element.]\nCaption=x\nFace=F\n", "element without a name"},
        {good + "key without value\n", "INI syntax error"},
    };
    for (const auto& b : bad) {
        SkinParseResult r = Parse(b.text);
        EXPECT_FALSE(r.ok) << b.why;
        EXPECT_FALSE(r.error.empty()) << b.why;
    }
}

TEST(SkinModel, ErrorsNameTheSectionKeyAndLine) {
    SkinParseResult r =
        Parse(kHeader + "[Face.F]\nNormalFill=#FFFFFF\nNormalBorder=black\nNormalText=#000000\n");
    ASSERT_FALSE(r.ok);
    EXPECT_EQ(r.error, "[Face.F] NormalBorder (line 10): 'black' is not a colour (#RRGGBB)");
}
