// Hiding and revealing as a user does it, through the real executable.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

#include "cli_fixture.h"

namespace {

class HideRevealTest : public CliTest {};

TEST_F(HideRevealTest, RevealPrintsExactlyTheHiddenMessage) {
    const std::string image = MakeSample("in.bmp");
    const std::string out = m_folder / "out.bmp";
    const std::string message = "Meet me at the\r\nold mill, 7 o'clock.";

    const ProcessResult hidden = Hide(image, out, message, "lanterns42");
    ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);
    EXPECT_EQ(hidden.err, "");

    const ProcessResult revealed = Reveal(out, "lanterns42");
    ASSERT_EQ(revealed.exitCode, 0) << Describe(revealed);
    EXPECT_EQ(revealed.out, message + "\n");
    EXPECT_EQ(revealed.err, "");
}

TEST_F(HideRevealTest, OutputDiffersFromInputOnlyInLowBitsOutsideTheHeader) {
    const std::string image = MakeSample("in.bmp");
    const std::string out = m_folder / "out.bmp";
    const ProcessResult hidden = Hide(image, out, std::string(300, 'x') + "end", "lanterns42");
    ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);

    const Bytes before = ReadBytes(image);
    const Bytes after = ReadBytes(out);
    ASSERT_EQ(before.size(), after.size());
    size_t changed = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(before[i] & 0xFE, after[i] & 0xFE) << "byte " << i << " changed above bit 0";
        if (i < 68 || (i >= 284 && i <= 287)) {
            ASSERT_EQ(before[i], after[i]) << "byte " << i << " must never be touched";
        }
        changed += before[i] != after[i];
    }
    EXPECT_GT(changed, 100u) << "the records were not written";
    EXPECT_EQ(ReadBytes(image), before) << "the input image must stay as it was";
}

TEST_F(HideRevealTest, OnlyTheFirstEightPasswordBytesCount) {
    const std::string image = MakeSample("in.bmp");
    const std::string out = m_folder / "out.bmp";
    ASSERT_EQ(Hide(image, out, "shared token", "abcdefgh1234").exitCode, 0);

    const ProcessResult sameStart = Reveal(out, "abcdefghXYZ-and-more");
    EXPECT_EQ(sameStart.exitCode, 0) << Describe(sameStart);
    EXPECT_EQ(sameStart.out, "shared token\n");
    EXPECT_EQ(Reveal(out, "abcdefgh").exitCode, 0);

    const ProcessResult shortPrefix = Reveal(out, "abcdefg");
    EXPECT_EQ(shortPrefix.exitCode, 4) << Describe(shortPrefix);
    EXPECT_EQ(shortPrefix.out, "");
}

TEST_F(HideRevealTest, WrongPasswordIsRefusedWithOneLine) {
    const std::string image = MakeSample("in.bmp");
    const std::string out = m_folder / "out.bmp";
    ASSERT_EQ(Hide(image, out, "not for you", "lanterns42").exitCode, 0);

    for (const char* wrong : {"Lanterns42", "", "lantern", "xxxxxxxxxxxxxxxx"}) {
        const ProcessResult revealed = Reveal(out, wrong);
        EXPECT_EQ(revealed.exitCode, 4) << "password '" << wrong << "'\n" << Describe(revealed);
        EXPECT_EQ(revealed.out, "");
        EXPECT_EQ(LineCount(revealed.err), 1) << revealed.err;
        EXPECT_NE(revealed.err.find("out.bmp"), std::string::npos) << revealed.err;
    }
}

TEST_F(HideRevealTest, OutMayNameTheInputItself) {
    const std::string image = MakeSample("in.bmp");
    const Bytes before = ReadBytes(image);
    const ProcessResult hidden = Hide(image, image, "in place", "lanterns42");
    ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);
    EXPECT_NE(ReadBytes(image), before);
    EXPECT_EQ(Reveal(image, "lanterns42").out, "in place\n");
    EXPECT_EQ(ListFolder(m_folder.Path()), (std::vector<std::string>{"in.bmp", "pw.txt"}))
        << "no temporary file may be left behind";
}

TEST_F(HideRevealTest, ReplacingAnExistingFileKeepsItsPermissionsAndLinks) {
    const std::string image = MakeSample("in.bmp");
    const std::string target = m_folder / "target.bmp";
    const std::string link = m_folder / "link.bmp";
    WriteText(target, "old contents");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    ASSERT_EQ(symlink("target.bmp", link.c_str()), 0);

    const ProcessResult hidden = Hide(image, link, "through a link", "lanterns42");
    ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);

    struct stat info;
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode)) << "the link must stay a link";
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(Reveal(target, "lanterns42").out, "through a link\n");
}

TEST_F(HideRevealTest, RelativePathsWorkInTheCurrentFolder) {
    MakeSample("in.bmp");
    PasswordFile("lanterns42");
    ProcessOptions here;
    here.workingDir = m_folder.Path();
    const ProcessResult hidden = Cli({"hide", "--image", "in.bmp", "--out", "out.bmp", "--message",
                                      "relative", "--password-file", "pw.txt"},
                                     here);
    ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);
    EXPECT_EQ(Reveal(m_folder / "out.bmp", "lanterns42").out, "relative\n");
}

TEST_F(HideRevealTest, MessageFileIsReadUpToItsFirstZeroByte) {
    const std::string image = MakeSample("in.bmp");
    const std::string out = m_folder / "out.bmp";
    const std::string messageFile = m_folder / "message.txt";
    WriteBytes(messageFile, Bytes{'f', 'i', 'r', 's', 't', 0, 's', 'e', 'c', 'o', 'n', 'd'});

    const ProcessResult hidden = Cli({"hide", "--image", image, "--out", out, "--message-file",
                                      messageFile, "--password-file", PasswordFile("lanterns42")});
    ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);
    EXPECT_EQ(hidden.err,
              "morvane-cli: warning: " + messageFile +
                  ": the message ends at the file's first zero byte; kept 5 of 12 bytes\n");
    EXPECT_EQ(Reveal(out, "lanterns42").out, "first\n");
}

TEST_F(HideRevealTest, MessageAndPasswordMayComeFromStandardInput) {
    const std::string image = MakeSample("in.bmp");
    const std::string out = m_folder / "out.bmp";

    ProcessOptions messageOnStdin;
    messageOnStdin.stdinData = "piped\tmessage";
    ProcessResult hidden = Cli({"hide", "--image", image, "--out", out, "--message-file", "-",
                                "--password-file", PasswordFile("lanterns42")},
                               messageOnStdin);
    ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);

    ProcessOptions passwordOnStdin;
    passwordOnStdin.stdinData = "lanterns42\r\nthe second line is not read\n";
    const ProcessResult revealed =
        Cli({"reveal", "--image", out, "--password-file", "-"}, passwordOnStdin);
    EXPECT_EQ(revealed.exitCode, 0) << Describe(revealed);
    EXPECT_EQ(revealed.out, "piped\tmessage\n");
}

// A line break kept as part of the password would show at the length
// limits: 7 bytes plus one would be accepted, 16 plus one refused.
TEST_F(HideRevealTest, PasswordFileLineBreaksAreNotPartOfThePassword) {
    const std::string image = MakeSample("in.bmp");
    const std::string out = m_folder / "out.bmp";
    const std::string file = m_folder / "password.txt";
    for (const std::string lineBreak : {"\n", "\r\n", "\r", ""}) {
        for (const std::string& password : {std::string("1234567"), std::string(16, 'p')}) {
            WriteText(file, lineBreak.empty() ? password : password + lineBreak + "second line\n");
            const ProcessResult hidden = Cli({"hide", "--image", image, "--out", out, "--message",
                                              "m", "--password-file", file});
            EXPECT_EQ(hidden.exitCode, password.size() == 16 ? 0 : 6)
                << "password of " << password.size() << " bytes, line break of " << lineBreak.size()
                << "\n"
                << Describe(hidden);
        }
    }
}

TEST_F(HideRevealTest, ALaterHideReplacesTheEarlierMessage) {
    const std::string image = MakeSample("in.bmp");
    ASSERT_EQ(Hide(image, image, std::string(500, 'L'), "lanterns42").exitCode, 0);
    ASSERT_EQ(Hide(image, image, "short", "different9").exitCode, 0);
    EXPECT_EQ(Reveal(image, "lanterns42").exitCode, 4);
    EXPECT_EQ(Reveal(image, "different9").out, "short\n");
}

TEST_F(HideRevealTest, TrailingBlanksAndLineBreaksDoNotComeBack) {
    const std::string image = MakeSample("in.bmp");
    const std::string out = m_folder / "out.bmp";
    ASSERT_EQ(Hide(image, out, "  kept inside  \t\r\n\n", "lanterns42").exitCode, 0);
    EXPECT_EQ(Reveal(out, "lanterns42").out, "  kept inside\n");
}

TEST_F(HideRevealTest, InfoTellsWhetherAMessageIsHiddenButNeverTheToken) {
    const std::string image = MakeSample("in.bmp");
    const std::string out = m_folder / "out.bmp";
    const ProcessResult plain = Info(image);
    ASSERT_EQ(plain.exitCode, 0) << Describe(plain);
    EXPECT_NE(plain.out.find("Hidden message: no"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find("160 x 120"), std::string::npos) << plain.out;
    EXPECT_NE(plain.out.find(std::to_string(ReadBytes(image).size()) + " bytes"), std::string::npos)
        << plain.out;

    ASSERT_EQ(Hide(image, out, "quiet", "QWERTYUIopas").exitCode, 0);
    const ProcessResult holding = Info(out);
    ASSERT_EQ(holding.exitCode, 0) << Describe(holding);
    EXPECT_NE(holding.out.find("Hidden message: yes"), std::string::npos) << holding.out;
    EXPECT_EQ(holding.out.find("QWERTYUI"), std::string::npos) << holding.out;
    EXPECT_EQ(holding.out.find("50739164"), std::string::npos) << holding.out;
    EXPECT_EQ(holding.err, "");
}

// The capacity that info reports is exactly what hide accepts.
TEST_F(HideRevealTest, CapacityIsTheLongestMessageThatFits) {
    for (const int side : {20, 40, 97}) {
        const std::string image = MakeSample("in.bmp", side, side);
        const std::string out = m_folder / "out.bmp";
        const long capacity = CapacityFromInfo(Info(image).out);
        ASSERT_GT(capacity, 0) << "side " << side;
        EXPECT_EQ(capacity % 8, 0);

        const std::string longest(static_cast<size_t>(capacity), 'c');
        const ProcessResult fits = Hide(image, out, longest, "lanterns42");
        ASSERT_EQ(fits.exitCode, 0) << "side " << side << "\n" << Describe(fits);
        EXPECT_EQ(Reveal(out, "lanterns42").out, longest + "\n");
        unlink(out.c_str());

        const ProcessResult tooLong = Hide(image, out, longest + "c", "lanterns42");
        EXPECT_EQ(tooLong.exitCode, 5) << "side " << side << "\n" << Describe(tooLong);
        EXPECT_FALSE(FileExists(out));
    }
}

// Random messages and passwords go through hide and reveal unchanged (up to
// the trailing white space that the format drops). The seed is printed and
// can be set with MORVANE_TEST_SEED to replay a failure.
TEST_F(HideRevealTest, RandomMessagesAndPasswordsRoundTrip) {
    const char* seedText = std::getenv("MORVANE_TEST_SEED");
    const unsigned seed = seedText != nullptr
                              ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 0))
                              : std::random_device{}();
    std::printf("RandomMessagesAndPasswordsRoundTrip: MORVANE_TEST_SEED=%u\n", seed);
    std::mt19937 random(seed);
    const std::string image = MakeSample("in.bmp", 64, 48);
    const long capacity = CapacityFromInfo(Info(image).out);
    ASSERT_GT(capacity, 0);
    const std::string out = m_folder / "out.bmp";
    const std::string messageFile = m_folder / "message.bin";

    for (int round = 0; round < 12; ++round) {
        std::uniform_int_distribution<long> lengthOf(1, capacity);
        std::uniform_int_distribution<int> byteOf(1, 255);
        std::string message(static_cast<size_t>(lengthOf(random)), '\0');
        for (char& c : message) {
            c = static_cast<char>(byteOf(random));
        }
        message.back() = 'z';  // trailing white space would not come back
        std::string password(8 + random() % 9, '\0');
        for (char& c : password) {
            c = static_cast<char>(std::uniform_int_distribution<int>(33, 126)(random));
        }
        WriteBytes(messageFile, Bytes(message.begin(), message.end()));

        const ProcessResult hidden = Cli({"hide", "--image", image, "--out", out, "--message-file",
                                          messageFile, "--password-file", PasswordFile(password)});
        ASSERT_EQ(hidden.exitCode, 0) << "seed " << seed << " round " << round << "\n"
                                      << Describe(hidden);
        const ProcessResult revealed = Reveal(out, password);
        ASSERT_EQ(revealed.exitCode, 0) << "seed " << seed << " round " << round << "\n"
                                        << Describe(revealed);
        ASSERT_EQ(revealed.out, message + "\n") << "seed " << seed << " round " << round;
    }
}

}  // namespace
