// Every way hide can be refused or fail: the exit status, one clear line on
// stderr, and no file written or half-written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli_fixture.h"

namespace {

class HideFailureTest : public CliTest {
protected:
    void SetUp() override {
        m_image = MakeSample("in.bmp");
        m_imageBytes = ReadBytes(m_image);
        m_out = m_folder / "out.bmp";
    }
    // The folder holds nothing but what the test made.
    void ExpectNothingWritten(const std::vector<std::string>& expectedNames) {
        EXPECT_EQ(ListFolder(m_folder.Path()), expectedNames);
        EXPECT_EQ(ReadBytes(m_image), m_imageBytes) << "the input image changed";
    }
    ProcessResult HideWithPasswordFile(const std::string& passwordFile) {
        return Cli({"hide", "--image", m_image, "--out", m_out, "--message", "message",
                    "--password-file", passwordFile});
    }

    std::string m_image;
    Bytes m_imageBytes;
    std::string m_out;
};

TEST_F(HideFailureTest, PasswordsOutsideEightToSixteenBytesAreRefused) {
    struct Case {
        std::string password;
        const char* text;  // the system's own words
    };
    const Case cases[] = {
        {"", "password  must be at least 8 chars"},
        {"1234567", "password  must be at least 8 chars"},
        {"12345678901234567", "password is to long it must at most 16 chars"},
    };
    for (const Case& c : cases) {
        const ProcessResult hidden = Hide(m_image, m_out, "message", c.password);
        EXPECT_EQ(hidden.exitCode, 6) << "'" << c.password << "'\n" << Describe(hidden);
        EXPECT_NE(hidden.err.find(c.text), std::string::npos) << hidden.err;
        EXPECT_EQ(LineCount(hidden.err), 1) << hidden.err;
        EXPECT_FALSE(FileExists(m_out));
    }
    EXPECT_EQ(Hide(m_image, m_out, "message", "12345678").exitCode, 0);
    EXPECT_EQ(Hide(m_image, m_out, "message", "1234567890123456").exitCode, 0);
}

TEST_F(HideFailureTest, PasswordWithAZeroByteIsRefused) {
    // Its token would be cut at the zero byte when read back, so nothing
    // could ever open the image again.
    const std::string file = m_folder / "zero.txt";
    WriteBytes(file, Bytes{'a', 'b', 'c', 'd', 0, 'e', 'f', 'g', 'h', '\n'});
    const ProcessResult hidden = HideWithPasswordFile(file);
    EXPECT_EQ(hidden.exitCode, 6) << Describe(hidden);
    EXPECT_NE(hidden.err.find("zero byte"), std::string::npos) << hidden.err;
    EXPECT_FALSE(FileExists(m_out));
}

TEST_F(HideFailureTest, EmptyMessageIsRefused) {
    const ProcessResult direct = Hide(m_image, m_out, "", "lanterns42");
    EXPECT_EQ(direct.exitCode, 1) << Describe(direct);
    EXPECT_NE(direct.err.find("There is no text to curtain"), std::string::npos) << direct.err;

    const std::string zeroFirst = m_folder / "zero-first.txt";
    WriteBytes(zeroFirst, Bytes{0, 'h', 'i'});
    const ProcessResult fromFile =
        Cli({"hide", "--image", m_image, "--out", m_out, "--message-file", zeroFirst,
             "--password-file", PasswordFile("lanterns42")});
    EXPECT_EQ(fromFile.exitCode, 1) << Describe(fromFile);

    // Only blanks and line breaks: they would be dropped when read back.
    const ProcessResult blank = Hide(m_image, m_out, " \r\n\t ", "lanterns42");
    EXPECT_EQ(blank.exitCode, 1) << Describe(blank);
    EXPECT_FALSE(FileExists(m_out));
}

TEST_F(HideFailureTest, TooSmallImageIsRefusedBeforeAnythingIsWritten) {
    // 1127 bytes cannot even hold the password record; 1128 holds 16 bytes.
    const std::string small = m_folder / "small.bmp";
    WriteBytes(small, Bytes(m_imageBytes.begin(), m_imageBytes.begin() + 1127));
    const ProcessResult hidden = Hide(small, m_out, "m", "lanterns42");
    EXPECT_EQ(hidden.exitCode, 5) << Describe(hidden);
    EXPECT_NE(hidden.err.find("Image is very small."), std::string::npos) << hidden.err;
    EXPECT_NE(hidden.err.find("small.bmp"), std::string::npos) << hidden.err;
    EXPECT_EQ(LineCount(hidden.err), 1) << hidden.err;
    EXPECT_FALSE(FileExists(m_out));

    WriteBytes(small, Bytes(m_imageBytes.begin(), m_imageBytes.begin() + 1128));
    EXPECT_EQ(Hide(small, m_out, std::string(16, 's'), "lanterns42").exitCode, 0);
    EXPECT_EQ(Reveal(m_out, "lanterns42").out, std::string(16, 's') + "\n");
    unlink(m_out.c_str());
    EXPECT_EQ(Hide(small, m_out, std::string(17, 's'), "lanterns42").exitCode, 5);
    EXPECT_FALSE(FileExists(m_out));
}

TEST_F(HideFailureTest, TooSmallDoesNotTouchAnExistingTarget) {
    WriteText(m_out, "keep me");
    const ProcessResult hidden = Hide(m_image, m_out, std::string(8000, 'x'), "lanterns42");
    EXPECT_EQ(hidden.exitCode, 5) << Describe(hidden);
    EXPECT_EQ(ReadText(m_out), "keep me");
}

TEST_F(HideFailureTest, MissingInputsAreNamed) {
    const std::string missing = m_folder / "nowhere.bmp";
    ProcessResult result = Hide(missing, m_out, "m", "lanterns42");
    EXPECT_EQ(result.exitCode, 2) << Describe(result);
    EXPECT_NE(result.err.find("nowhere.bmp"), std::string::npos) << result.err;
    EXPECT_EQ(LineCount(result.err), 1) << result.err;

    result = Cli({"hide", "--image", m_image, "--out", m_out, "--message-file",
                  m_folder / "no-message.txt", "--password-file", PasswordFile("lanterns42")});
    EXPECT_EQ(result.exitCode, 2) << Describe(result);
    EXPECT_NE(result.err.find("no-message.txt"), std::string::npos) << result.err;

    result = HideWithPasswordFile(m_folder / "no-password.txt");
    EXPECT_EQ(result.exitCode, 2) << Describe(result);
    EXPECT_NE(result.err.find("no-password.txt"), std::string::npos) << result.err;

    result = Hide(m_folder.Path(), m_out, "m", "lanterns42");
    EXPECT_EQ(result.exitCode, 2) << "a folder as the image\n" << Describe(result);
    EXPECT_FALSE(FileExists(m_out));
}

// A write that fails half way (here: the file size limit, as a full disk
// would) must leave the old target as it was and no temporary file.
TEST_F(HideFailureTest, FailedWriteLeavesTheOldTargetWhole) {
    const std::string password = PasswordFile("lanterns42");
    WriteText(m_out, "the old target");
    ProcessOptions limited;
    limited.fileSizeLimit = 4096;  // the image is 57654 bytes
    const ProcessResult hidden = Cli(
        {"hide", "--image", m_image, "--out", m_out, "--message", "m", "--password-file", password},
        limited);
    EXPECT_EQ(hidden.exitCode, 2) << Describe(hidden);
    EXPECT_NE(hidden.err.find("out.bmp"), std::string::npos) << hidden.err;
    EXPECT_EQ(LineCount(hidden.err), 1) << hidden.err;
    EXPECT_EQ(ReadText(m_out), "the old target");
    ExpectNothingWritten({"in.bmp", "out.bmp", "pw.txt"});
}

// Standard output on a full device: once the hidden image is in place, a
// confirmation that cannot be shown is only a warning; for reveal, info,
// help and version the output is the result, and its loss a failure.
TEST_F(HideFailureTest, StandardOutputThatCannotBeWritten) {
    ProcessOptions full;
    full.stdoutFile = "/dev/full";
    const ProcessResult hidden =
        Cli({"hide", "--image", m_image, "--out", m_out, "--message", "shown or not",
             "--password-file", PasswordFile("lanterns42")},
            full);
    EXPECT_EQ(hidden.exitCode, 0) << Describe(hidden);
    EXPECT_EQ(LineCount(hidden.err), 1) << hidden.err;
    EXPECT_NE(hidden.err.find("warning: the message was hidden in " + m_out), std::string::npos)
        << hidden.err;
    EXPECT_EQ(Reveal(m_out, "lanterns42").out, "shown or not\n");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"reveal", "--image", m_out, "--password-file",
                                   PasswordFile("lanterns42")},
          std::vector<std::string>{"info", "--image", m_out}, std::vector<std::string>{"--help"},
          std::vector<std::string>{"hide", "--help"}, std::vector<std::string>{"--version"}}) {
        const ProcessResult result = Cli(args, full);
        EXPECT_EQ(result.exitCode, 2) << args[0] << "\n" << Describe(result);
        EXPECT_EQ(LineCount(result.err), 1) << args[0] << "\n" << result.err;
        EXPECT_NE(result.err.find("cannot write to standard output"), std::string::npos)
            << result.err;
    }
}

TEST_F(HideFailureTest, FilesOfTwoGibibytesOrMoreAreRefused) {
    const std::string huge = m_folder / "huge.bmp";
    {
        const int fd = open(huge.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        const bool sparse = ftruncate(fd, 0x80000000LL) == 0;
        close(fd);
        if (!sparse) {
            GTEST_SKIP() << "this file system cannot hold a sparse 2 GiB file";
        }
    }
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"info", "--image", huge},
          std::vector<std::string>{"reveal", "--image", huge, "--password-file",
                                   PasswordFile("lanterns42")},
          std::vector<std::string>{"hide", "--image", huge, "--out", m_out, "--message", "m",
                                   "--password-file", PasswordFile("lanterns42")}}) {
        const ProcessResult result = Cli(args);
        EXPECT_EQ(result.exitCode, 2) << args[0] << "\n" << Describe(result);
        EXPECT_NE(result.err.find("2 GiB"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("huge.bmp"), std::string::npos) << result.err;
    }
    EXPECT_FALSE(FileExists(m_out));
}

}  // namespace
