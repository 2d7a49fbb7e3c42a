// The INI reader that the skin and splash files go through.
#include "ini_text.h"

#include <gtest/gtest.h>

TEST(IniText, ReadsSectionsKeysAndValues) {
    IniParseResult r = ParseIniText(
        "\xEF\xBB\xBF; comment\r\n"
        "# another comment\r\n"
        "\r\n"
        "[First]\r\n"
        "  Key = value with blanks  \r\n"
        "Quoted = \"  kept  \"\r\n"
        "Empty =\r\n"
        "[Second Section]\n"
        "a=b=c\n");
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.document.sections.size(), 2u);
    const IniSection* first = r.document.Find("First");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Find("key")->value, "value with blanks");  // keys ignore case
    EXPECT_EQ(first->Find("KEY")->line, 5);
    EXPECT_EQ(first->Find("Quoted")->value, "  kept  ");
    EXPECT_EQ(first->Find("Empty")->value, "");
    EXPECT_EQ(first->Find("Missing"), nullptr);
    EXPECT_EQ(r.document.Find("Second Section")->Find("a")->value, "b=c");
}

TEST(IniText, SectionNamesAreCaseSensitive) {
    IniParseResult r = ParseIniText("[Element.Button1]\nx=1\n[Element.button1]\nx=2\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.document.Find("Element.Button1")->Find("x")->value, "1");
    EXPECT_EQ(r.document.Find("Element.button1")->Find("x")->value, "2");
    EXPECT_EQ(r.document.Find("element.button1"), nullptr);
}

TEST(IniText, EmptyTextIsAnEmptyDocument) {
    IniParseResult r = ParseIniText("");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.document.sections.empty());
}

TEST(IniText, RejectsMalformedLinesWithTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"key=1\n", "line 1: key outside of any section"},
        {"[A]\nno equals sign\n", "line 2: expected 'Key = value'"},
        {"[A\n", "line 1: section header without closing ']'"},
        {"[]\n", "line 1: bad section name"},
        {"[A]\n[B]\n[A]\n", "line 3: section [A] appears twice"},
        {"[A]\nk=1\nK=2\n", "line 3: key 'K' appears twice in [A]"},
        {"[A]\n=1\n", "line 2: empty key"},
    };
    for (const Case& c : cases) {
        IniParseResult r = ParseIniText(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.error, c.error) << c.text;
    }
    EXPECT_FALSE(ParseIniText(std::string_view("[A]\nk=a\0b\n", 10)).ok);
}
