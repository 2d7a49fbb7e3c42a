// What the window asks before hiding: nothing for a plain 24-bit bitmap or a
// file of no known format, Yes/No/Cancel for a long header that a plain copy
// can replace, OK/Cancel for everything else that hiding would harm; and the
// list of characters a text would lose.
#include "carrier_warning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap_file.h"
#include "lost_characters.h"
#include "plain_bitmap.h"

namespace {

const std::string kPath = "C:\\Pictures\\harbour.bmp";

BitmapShape Shape(uint16_t bitsPerPixel, uint32_t headerBytes = 40, uint32_t compression = 0) {
    BitmapShape shape;
    shape.width = 64;
    shape.height = 48;
    shape.bitsPerPixel = bitsPerPixel;
    shape.headerBytes = headerBytes;
    shape.compression = compression;
    return shape;
}

CarrierWarning Warning(const Bytes& file, uint64_t messageLength = 100) {
    return WarningBeforeHiding(file.data(), file.size(), messageLength, kPath);
}

TEST(CarrierWarning, SafeAndUnknownFilesAskNothing) {
    for (const Bytes& file :
         {BitmapFile(Shape(24)), BitmapFile(Shape(32)), Bytes(5000, 'x'), Bytes(),
          BitmapFile(Shape(8)) /* the message ends before the pixels */}) {
        const CarrierWarning warning = Warning(file, 8);
        EXPECT_EQ(warning.question, CarrierQuestion::kNone);
        EXPECT_EQ(warning.text, "");
    }
    EXPECT_EQ(WarningBeforeHiding(nullptr, 0, 8, kPath).question, CarrierQuestion::kNone);
}

TEST(CarrierWarning, ALongHeaderOffersAPlainCopyThatIsSafe) {
    const Bytes v5 = BitmapFileWithPixels(Shape(24, 124), 7);
    const CarrierWarning warning = Warning(v5);
    EXPECT_EQ(warning.question, CarrierQuestion::kPlainCopy);
    EXPECT_EQ(warning.text,
              "Hiding a message in C:\\Pictures\\harbour.bmp would change the colour information "
              "kept in its header. Choose Yes to save the same picture as a plain bitmap instead, "
              "or No to hide it in the file as it is.");

    std::vector<unsigned char> plain;
    ASSERT_EQ(MakePlainBitmap(v5.data(), v5.size(), plain), PlainBitmapResult::kConverted);
    EXPECT_EQ(WarningBeforeHiding(plain.data(), plain.size(), 100, kPath).question,
              CarrierQuestion::kNone);
}

TEST(CarrierWarning, ALongHeaderWithoutAnExactPlainCopyAsksToGoOn) {
    Bytes cut = BitmapFile(Shape(24, 124));
    cut.pop_back();  // the last row runs past the end: no exact copy
    const CarrierWarning warning = Warning(cut);
    EXPECT_EQ(warning.question, CarrierQuestion::kGoOn);
    EXPECT_EQ(warning.text,
              "Hiding a message in C:\\Pictures\\harbour.bmp would change the colour information "
              "kept in its header. Save it as a 24-bit bitmap in a picture editor first, or choose "
              "OK to hide it in the file anyway.");
}

TEST(CarrierWarning, VisibleChangesNameTheKindOfBitmap) {
    const CarrierWarning palette = Warning(BitmapFile(Shape(8)), 200);
    EXPECT_EQ(palette.question, CarrierQuestion::kGoOn);
    EXPECT_EQ(palette.text,
              "The file C:\\Pictures\\harbour.bmp is a 256-colour bitmap, and hiding a message in "
              "it would change colours you can see in the picture. Save it as a 24-bit bitmap in a "
              "picture editor first, or choose OK to hide it anyway.");
    const struct {
        uint16_t bits;
        const char* kind;
    } kinds[] = {{1, "a 2-colour bitmap"}, {4, "a 16-colour bitmap"}, {16, "a 16-bit bitmap"}};
    for (const auto& k : kinds) {
        const CarrierWarning warning = Warning(BitmapFile(Shape(k.bits)), 2000);
        EXPECT_EQ(warning.question, CarrierQuestion::kGoOn) << k.kind;
        EXPECT_NE(warning.text.find(std::string(" is ") + k.kind + ", and hiding"),
                  std::string::npos)
            << warning.text;
    }
}

TEST(CarrierWarning, OtherFormatsAndCompressedPixelsWouldBeRuined) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.resize(4000, 0);
    const CarrierWarning warning = Warning(png);
    EXPECT_EQ(warning.question, CarrierQuestion::kGoOn);
    EXPECT_EQ(warning.text,
              "The file C:\\Pictures\\harbour.bmp is a PNG picture, not a bitmap, and hiding a "
              "message in it would ruin it. Save it as a 24-bit bitmap in a picture editor first, "
              "or choose OK to hide it anyway.");
    const CarrierWarning rle = Warning(BitmapFile(Shape(8, 40, 1)));
    EXPECT_EQ(rle.question, CarrierQuestion::kGoOn);
    EXPECT_NE(rle.text.find(" is a compressed bitmap, and hiding a message in it would ruin it."),
              std::string::npos)
        << rle.text;
}

TEST(LostCharacters, NamesEachCharacterOnceInTheOrderMet) {
    LostCharacters lost;
    EXPECT_FALSE(lost.Any());
    const std::u16string text = u"\u0416\u0101\u0416\U0001F642\u0101";
    lost.Add(&text[0], 1);
    lost.Add(&text[1], 1);
    lost.Add(&text[2], 1);
    lost.Add(&text[3], 2);  // a surrogate pair is one character
    lost.Add(&text[5], 1);
    EXPECT_TRUE(lost.Any());
    EXPECT_EQ(lost.Count(), 3u);
    EXPECT_EQ(
        lost.WarningText(),
        u"Morvane cannot keep these characters of the text: \u0416, \u0101, \U0001F642. Choose OK "
        u"to go on with question marks in their place, or Cancel to stop.");
}

TEST(LostCharacters, ListsAFewAndMarksTheRest) {
    LostCharacters lost;
    std::u16string listed;
    for (size_t i = 0; i < LostCharacters::kListed + 5; ++i) {
        const char16_t c = static_cast<char16_t>(u'\u0410' + i);
        lost.Add(&c, 1);
        if (i < LostCharacters::kListed) listed += (i == 0 ? u"" : u", ") + std::u16string(1, c);
    }
    EXPECT_EQ(lost.Count(), LostCharacters::kListed + 5);
    EXPECT_NE(lost.WarningText().find(u"text: " + listed + u", .... Choose"), std::u16string::npos);
}

}  // namespace
