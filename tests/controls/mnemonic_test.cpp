// The mnemonics the skin control gives button captions.
#include "mnemonic.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "skin_model.h"

namespace {

TEST(Mnemonic, FoundAfterASingleAmpersand) {
    EXPECT_EQ(MnemonicOf("&Open image"), 'O');
    EXPECT_EQ(MnemonicOf("Open &image"), 'i');
    EXPECT_EQ(MnemonicOf("Salt && pepper"), 0);  // a literal ampersand
    EXPECT_EQ(MnemonicOf("Salt && &pepper"), 'p');
    EXPECT_EQ(MnemonicOf("Ends in &"), 0);
    EXPECT_EQ(MnemonicOf(""), 0);
}

TEST(Mnemonic, TakesTheFirstFreeWordStartThenAnyFreeLetterOrDigit) {
    EXPECT_EQ(WithMnemonic("Open image", ""), "&Open image");
    EXPECT_EQ(WithMnemonic("Open image", "O"), "Open &image");
    EXPECT_EQ(WithMnemonic("open image", "Oi"), "o&pen image");  // keys in either case
    EXPECT_EQ(WithMnemonic("Load text", "LTO"), "Lo&ad text");
    EXPECT_EQ(WithMnemonic("2 pages", ""), "&2 pages");
    EXPECT_EQ(WithMnemonic("Salt && pepper", "S"), "Salt && &pepper");
}

TEST(Mnemonic, LeavesACaptionWithItsOwnOrWithoutAFreeLetterAlone) {
    EXPECT_EQ(WithMnemonic("Sa&ve", "V"), "Sa&ve");
    EXPECT_EQ(WithMnemonic("?", ""), "?");
    EXPECT_EQ(WithMnemonic("Aa", "A"), "Aa");
    EXPECT_EQ(WithMnemonic("", ""), "");
    EXPECT_EQ(WithMnemonic("\xC9t\xE9", "T"), "\xC9t\xE9");  // only ASCII letters are keys
}

// The main window binds its elements in this order; each caption that has a
// letter gets a key of its own.
TEST(Mnemonic, EveryButtonOfTheShippedSkinGetsADistinctKey) {
    std::ifstream file(std::string(MORVANE_RES_DIR) + "/Morvane.skn", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    SkinParseResult parsed = ParseSkinText(text.str());
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const char* const order[] = {"buttontab1", "buttontab2", "HelpButton", "Button1",
                                 "Button2",    "Button3",    "Button4",    "Button5",
                                 "Button6",    "Button7",    "Button8"};
    const char* const expected[] = {"&Image",     "&Text",   "?",      "&Open image",
                                    "&Load text", "&Reveal", "&Hide",  "&About",
                                    "&Close",     "&Seal",   "&Unseal"};
    std::string taken;
    for (size_t i = 0; i < 11; ++i) {
        const SkinElement* element = parsed.skin.FindElement(order[i]);
        ASSERT_NE(element, nullptr) << order[i];
        const std::string caption = WithMnemonic(element->caption, taken);
        EXPECT_EQ(caption, expected[i]) << order[i];
        if (char key = MnemonicOf(caption)) taken += key;
    }
}

}  // namespace
