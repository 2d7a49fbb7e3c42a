// Native tests of the desktop shell's pure helpers: the application directory
// and title cut from the executable's path, the file dialogs' filter and
// default extension, and where the minimized window draws its icon.
#include <gtest/gtest.h>

#include <string>

#include "app_dir.h"
#include "file_filter.h"
#include "icon_position.h"
#include "module_path.h"

namespace {

TEST(AppDir, CutsBeforeTheLastBackslash) {
    EXPECT_EQ(AppDirFromModulePath("C:\\Tools\\Pack\\app.exe"), "C:\\Tools\\Pack");
    EXPECT_EQ(AppDirFromModulePath("Z:\\work\\build\\bin\\Morvane.exe"), "Z:\\work\\build\\bin");
}

TEST(AppDir, DriveRootGivesTheBareDrive) {
    // The help file is then looked for as D:\res\Help.chm.
    EXPECT_EQ(AppDirFromModulePath("D:\\app.exe"), "D:");
    EXPECT_EQ(AppDirFromModulePath("D:\\app.exe") + "\\res\\Help.chm", "D:\\res\\Help.chm");
}

TEST(AppDir, NoBackslashGivesEmpty) {
    EXPECT_EQ(AppDirFromModulePath("app.exe"), "");
    EXPECT_EQ(AppDirFromModulePath(""), "");
    // Forward slashes are not separators of a Windows module path.
    EXPECT_EQ(AppDirFromModulePath("dir/app.exe"), "");
}

TEST(AppDir, TrailingBackslashAndUncPaths) {
    EXPECT_EQ(AppDirFromModulePath("C:\\dir\\"), "C:\\dir");
    EXPECT_EQ(AppDirFromModulePath("\\\\server\\share\\Morvane.exe"), "\\\\server\\share");
}

TEST(AppTitle, FileNameWithoutExtension) {
    EXPECT_EQ(AppTitleFromModulePath("C:\\Tools\\Morvane.exe"), "Morvane");
    EXPECT_EQ(AppTitleFromModulePath("C:\\Tools\\my.tool.exe"), "my.tool");
    EXPECT_EQ(AppTitleFromModulePath("C:\\Tools\\NoExtension"), "NoExtension");
    EXPECT_EQ(AppTitleFromModulePath("Morvane.EXE"), "Morvane");
}

TEST(AppTitle, DotsInDirectoriesDoNotCount) {
    EXPECT_EQ(AppTitleFromModulePath("C:\\v1.2\\Morvane"), "Morvane");
    EXPECT_EQ(AppTitleFromModulePath("C:\\v1.2\\Morvane.exe"), "Morvane");
}

TEST(FileFilter, PipesBecomeNulsWithDoubleNulEnd) {
    const std::string expected("Bitmap Files (*.bmp)\0*.bmp\0\0", 28);
    EXPECT_EQ(NulSeparatedFilter("Bitmap Files (*.bmp)|*.bmp||"), expected);
}

TEST(FileFilter, SingleTrailingPipeStillEndsWithTwoNuls) {
    const std::string expected("text (*.txt)\0*.txt\0\0", 20);
    EXPECT_EQ(NulSeparatedFilter("text (*.txt)|*.txt|"), expected);
    EXPECT_EQ(NulSeparatedFilter("text (*.txt)|*.txt"), expected);
}

TEST(FileFilter, SeveralPairsKeepTheirOrder) {
    const std::string expected("A\0*.a\0B\0*.b;*.c\0\0", 17);
    EXPECT_EQ(NulSeparatedFilter("A|*.a|B|*.b;*.c||"), expected);
}

TEST(FileFilter, EmptyFilterIsTwoNuls) { EXPECT_EQ(NulSeparatedFilter(""), std::string(2, '\0')); }

TEST(DefaultExtension, LeadingDotsAreDropped) {
    EXPECT_EQ(DefaultExtensionWithoutDot(".bmp"), "bmp");
    EXPECT_EQ(DefaultExtensionWithoutDot("txt"), "txt");
    EXPECT_EQ(DefaultExtensionWithoutDot("."), "");
    EXPECT_EQ(DefaultExtensionWithoutDot(""), "");
}

TEST(IconPosition, CentredWithTruncatingDivision) {
    // 32-pixel icons: 36 wide puts the icon at 2; 30 wide at 0, not -1.
    EXPECT_EQ(MinimizedIconPosition(36, 36, 32, 32).x, 2);
    EXPECT_EQ(MinimizedIconPosition(30, 30, 32, 32).x, 0);
    EXPECT_EQ(MinimizedIconPosition(30, 30, 32, 32).y, 0);
    EXPECT_EQ(MinimizedIconPosition(160, 24, 32, 32).x, 64);
    EXPECT_EQ(MinimizedIconPosition(160, 24, 32, 32).y, -3);  // (24 - 32 + 1) / 2
    EXPECT_EQ(MinimizedIconPosition(33, 35, 32, 32).x, 1);
    EXPECT_EQ(MinimizedIconPosition(33, 35, 32, 32).y, 2);
}

}  // namespace
