#include "cstring.h"

#include <gtest/gtest.h>
#include <oleauto.h>

#include "test_ids.h"

namespace {

TEST(CString, ConstructionAndComparisonAreByteExact) {
    CString empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_TRUE(CString(static_cast<LPCSTR>(nullptr)).IsEmpty());

    CString text("Morvane");
    EXPECT_EQ(text.GetLength(), 7);
    EXPECT_TRUE(text == "Morvane");
    EXPECT_TRUE(text != "morvane");  // letter case counts
    EXPECT_TRUE(text != "Morvane ");
    EXPECT_EQ(CString("abcdef", 3), "abc");
    EXPECT_EQ(CString('x', 3), "xxx");
}

TEST(CString, AppendingAndConcatenation) {
    CString path("C:\\Tools");
    path += "\\res";
    path += CString("\\Help");
    path += '.';
    EXPECT_EQ(path + "chm", "C:\\Tools\\res\\Help.chm");
    EXPECT_EQ("[" + CString("x") + "]", "[x]");
    CString same("a");
    same += static_cast<LPCSTR>(nullptr);
    EXPECT_EQ(same, "a");
}

TEST(CString, SubstringsClampToTheText) {
    CString text("C:\\dir\\app.exe");
    int cut = text.ReverseFind('\\');
    EXPECT_EQ(cut, 6);
    EXPECT_EQ(text.Left(cut), "C:\\dir");
    EXPECT_EQ(text.Mid(cut + 1), "app.exe");
    EXPECT_EQ(text.Mid(3, 3), "dir");
    EXPECT_EQ(text.Right(3), "exe");
    EXPECT_EQ(text.Find('\\'), 2);
    EXPECT_EQ(text.Find('#'), -1);
    EXPECT_EQ(text.ReverseFind('#'), -1);

    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Left(100), text);
    EXPECT_EQ(text.Mid(100), "");
    EXPECT_EQ(text.Mid(-5, 2), "C:");
    EXPECT_EQ(text.Mid(12, 100), "xe");
    EXPECT_EQ(text.Right(100), text);
}

TEST(CString, BufferAccessForWin32Calls) {
    CString text("old");
    char* buffer = text.GetBuffer(16);
    lstrcpyA(buffer, "filled in");
    text.ReleaseBuffer();
    EXPECT_EQ(text, "filled in");
    EXPECT_EQ(text.GetLength(), 9);

    buffer = text.GetBuffer(4);
    buffer[2] = 'X';
    text.ReleaseBuffer(3);
    EXPECT_EQ(text, "fiX");
}

TEST(CString, LoadStringReadsTheStringTable) {
    CString text("previous");
    EXPECT_TRUE(text.LoadString(IDS_TEST_TEXT));
    EXPECT_EQ(text, "Loaded from the string table");
    EXPECT_FALSE(text.LoadString(4321));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(CString, AllocSysStringMakesAnIndependentBstr) {
    CString text("Z:\\res\\Splash.spl");
    BSTR copy = text.AllocSysString();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(SysStringLen(copy), 17u);
    EXPECT_STREQ(copy, L"Z:\\res\\Splash.spl");
    SysFreeString(copy);

    BSTR empty = CString().AllocSysString();
    ASSERT_NE(empty, nullptr);  // an empty BSTR, not a null one
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
}

}  // namespace
