#include "file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[MAX_PATH];
        ::GetTempPathA(sizeof dir, dir);
        char name[MAX_PATH];
        ::GetTempFileNameA(dir, "mfw", 0, name);  // creates an empty file
        m_path = name;
    }
    void TearDown() override { ::DeleteFileA(m_path.c_str()); }

    std::string m_path;
};

TEST_F(CFileTest, MissingFileFailsWithoutThrowing) {
    CFile file;
    std::string missing = m_path + ".missing";
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeRead | CFile::typeBinary));
    EXPECT_FALSE(file.Open(missing.c_str(), CFile::modeReadWrite | CFile::typeBinary));
    EXPECT_EQ(file.m_hFile, INVALID_HANDLE_VALUE);
}

TEST_F(CFileTest, WriteSeekReadAndLength) {
    const char bytes[] = "0123456789";
    {
        CFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(),
                              CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
        EXPECT_TRUE(file.Write(bytes, 10));
        EXPECT_EQ(file.GetLength(), 10u);
        EXPECT_EQ(file.Seek(4, CFile::begin), 4u);
        char got[8] = {};
        EXPECT_EQ(file.Read(got, 3), 3u);
        EXPECT_EQ(std::string(got, 3), "456");
        EXPECT_EQ(file.Seek(-2, CFile::end), 8u);
        EXPECT_EQ(file.Read(got, 8), 2u);  // only two bytes are left
        EXPECT_EQ(std::string(got, 2), "89");
    }  // the destructor closes the file

    CFile again;
    ASSERT_TRUE(again.Open(m_path.c_str(), CFile::modeRead | CFile::typeBinary));
    EXPECT_EQ(again.GetLength(), 10u);
}

TEST_F(CFileTest, ModeCreateCutsAnExistingFile) {
    {
        CFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeWrite));
        EXPECT_TRUE(file.Write("abc", 3));
    }
    CFile file;
    ASSERT_TRUE(
        file.Open(m_path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST_F(CFileTest, ModeNoTruncateKeepsAnExistingFileAndMakesAMissingOne) {
    {
        CFile file;
        ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeWrite));
        EXPECT_TRUE(file.Write("abc", 3));
        EXPECT_TRUE(file.Flush());
        EXPECT_TRUE(file.Close());
        EXPECT_TRUE(file.Close());  // nothing left to close
    }
    const UINT keep = CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite;
    CFile existing;
    ASSERT_TRUE(existing.Open(m_path.c_str(), keep));
    EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(existing.GetLength(), 3u);

    const std::string missing = m_path + ".new";
    CFile made;
    ASSERT_TRUE(made.Open(missing.c_str(), keep));
    EXPECT_NE(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    made.Close();
    EXPECT_TRUE(::DeleteFileA(missing.c_str()));
}

TEST_F(CFileTest, ReadOnlyModeCannotWrite) {
    CFile file;
    ASSERT_TRUE(file.Open(m_path.c_str(), CFile::modeRead | CFile::typeBinary));
    EXPECT_FALSE(file.Write("x", 1));
}

TEST_F(CFileTest, WithoutShareFlagTheFileIsHeldExclusively) {
    CFile first;
    ASSERT_TRUE(first.Open(m_path.c_str(), CFile::modeReadWrite | CFile::typeBinary));
    CFile second;
    EXPECT_FALSE(second.Open(m_path.c_str(), CFile::modeRead | CFile::typeBinary));
    first.Close();
    EXPECT_TRUE(second.Open(m_path.c_str(), CFile::modeRead | CFile::typeBinary));
}

}  // namespace
