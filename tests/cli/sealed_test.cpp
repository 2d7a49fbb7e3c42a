// morvane-cli seal and unseal as a user runs them, and what hide, reveal and
// info make of sealed pictures. Each seal or unseal derives a key (a few
// tenths of a second), so the cases share their runs where they can.
#include "bitmap_file.h"
#include "cli_fixture.h"

namespace {

const char kPassPhrase[] = "harbour lights at dawn";
const char kNothingOpens[] = "no sealed message opens with this pass phrase";

class SealedCliTest : public CliTest {
protected:
    void SetUp() override {
        m_image = MakeSample("in.bmp");
        m_imageBytes = ReadBytes(m_image);
        m_out = m_folder / "out.bmp";
    }
    ProcessResult Seal(const std::string& image, const std::string& out, const std::string& message,
                       const std::string& passPhrase = kPassPhrase) {
        return Cli({"seal", "--image", image, "--out", out, "--message", message, "--password-file",
                    PasswordFile(passPhrase)});
    }
    ProcessResult Unseal(const std::string& image, const std::string& passPhrase = kPassPhrase) {
        return Cli({"unseal", "--image", image, "--password-file", PasswordFile(passPhrase)});
    }
    // Only what the test made is in the folder, and the input is as it was.
    void ExpectNothingWritten(const std::vector<std::string>& names) {
        EXPECT_EQ(ListFolder(m_folder.Path()), names);
        EXPECT_EQ(ReadBytes(m_image), m_imageBytes);
    }

    std::string m_image;
    Bytes m_imageBytes;
    std::string m_out;
};

TEST_F(SealedCliTest, UnsealGivesBackExactlyWhatWasSealed) {
    // Blanks and line breaks at the end come back too; the file is read up
    // to its first zero byte, as hide reads it.
    const std::string message = "Meet at the mill.\n\tBring the lantern.  \n\n";
    const std::string messageFile = m_folder / "message.txt";
    Bytes bytes(message.begin(), message.end());
    bytes.push_back(0);
    bytes.push_back('x');
    WriteBytes(messageFile, bytes);
    const ProcessResult sealed = Cli({"seal", "--image", m_image, "--out", m_out, "--message-file",
                                      messageFile, "--password-file", PasswordFile(kPassPhrase)});
    ASSERT_EQ(sealed.exitCode, 0) << Describe(sealed);
    EXPECT_EQ(sealed.out, "Sealed a message of 41 bytes in " + m_out + ".\n");
    EXPECT_NE(sealed.err.find("warning: " + messageFile +
                              ": the message ends at the file's first zero byte"),
              std::string::npos)
        << sealed.err;
    EXPECT_EQ(LineCount(sealed.err), 1);
    EXPECT_EQ(ReadBytes(m_out).size(), m_imageBytes.size());

    const ProcessResult unsealed = Unseal(m_out);
    EXPECT_EQ(unsealed.exitCode, 0) << Describe(unsealed);
    EXPECT_EQ(unsealed.out, message + "\n");
    EXPECT_EQ(unsealed.err, "");

    // Sealing a picture in place replaces it whole.
    ASSERT_EQ(Seal(m_out, m_out, "second", "another pass phrase").exitCode, 0);
    EXPECT_EQ(Unseal(m_out, "another pass phrase").out, "second\n");
    EXPECT_EQ(ListFolder(m_folder.Path()),
              (std::vector<std::string>{"in.bmp", "message.txt", "out.bmp", "pw.txt"}));
}

TEST_F(SealedCliTest, WrongPassPhraseAndNoSealLookTheSame) {
    ASSERT_EQ(Seal(m_image, m_out, "under the second stone").exitCode, 0);
    for (const auto& run : {Unseal(m_out, "harbour lights at dusk"), Unseal(m_image)}) {
        EXPECT_EQ(run.exitCode, 3) << Describe(run);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(kNothingOpens), std::string::npos) << run.err;
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
    }
    // A pass phrase that no seal accepts opens nothing either.
    EXPECT_EQ(Unseal(m_out, "too short").exitCode, 3);

    // The classic commands find no classic record in a sealed picture, and
    // info says for it what it says for the cover.
    EXPECT_EQ(Reveal(m_out, "harbour-lights").exitCode, 3);
    const ProcessResult coverInfo = Info(m_image), sealedInfo = Info(m_out);
    ASSERT_EQ(sealedInfo.exitCode, 0);
    EXPECT_EQ(coverInfo.out.substr(coverInfo.out.find('\n')),
              sealedInfo.out.substr(sealedInfo.out.find('\n')));
    // 160 x 120 pixels: 57,600 samples; (57,600 - 144) / 8 - 33 bytes at
    // most, and (0.05 * 57,600 - 144) / 8 - 33 for low detectability.
    EXPECT_NE(sealedInfo.out.find("Sealed:         7149 bytes at most; 309 bytes for low "
                                  "detectability (about 0.05 bits per sample)\n"),
              std::string::npos)
        << sealedInfo.out;
}

TEST_F(SealedCliTest, RefusalsComeBeforeThePassPhraseAndWriteNothing) {
    Bytes palette = BitmapFile(BitmapShape{64, 64, 8, 0});
    WriteBytes(m_folder / "palette.bmp", palette);
    WriteText(m_folder / "text.bmp", "not a picture at all");
    Bytes cut = m_imageBytes;
    cut.resize(cut.size() - 1);
    WriteBytes(m_folder / "cut.bmp", cut);
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* text;
    };
    const std::string pw = PasswordFile(kPassPhrase);
    const std::string shortPw = PasswordFile("nine byte", "short.txt");
    const std::string in = m_image;
    const Case cases[] = {
        {{"seal", "--image", m_folder / "palette.bmp", "--out", m_out, "--message", "m",
          "--password-file", pw},
         7,
         "palette"},
        {{"unseal", "--image", m_folder / "palette.bmp", "--password-file", pw}, 7, "palette"},
        {{"seal", "--image", m_folder / "text.bmp", "--out", m_out, "--message", "m",
          "--password-file", pw},
         7,
         "needs an 8-bit PNG or an uncompressed 24- or 32-bit bitmap; this file is of no known "
         "picture format"},
        {{"unseal", "--image", m_folder / "cut.bmp", "--password-file", pw},
         7,
         "pixel rows run past the end of the file"},
        {{"seal", "--image", in, "--out", m_out, "--message", std::string(7150, 'x'),
          "--password-file", pw},
         5,
         "seals at most 7149"},
        {{"seal", "--image", in, "--out", m_out, "--message", "m", "--password-file", shortPw},
         6,
         "at least 10 bytes"},
        {{"seal", "--image", in, "--out", m_out, "--message", "", "--password-file", pw},
         1,
         "nothing to seal"},
        {{"seal", "--image", m_folder / "missing.bmp", "--out", m_out, "--message", "m",
          "--password-file", pw},
         2,
         "missing.bmp"},
        {{"seal", "--image", in, "--out", m_folder / "no/such/folder/out.bmp", "--message", "m",
          "--password-file", pw},
         2,
         "nothing was written"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Cli(c.args);
        EXPECT_EQ(run.exitCode, c.status) << c.args[0] << " " << c.text << "\n" << Describe(run);
        EXPECT_NE(run.err.find(c.text), std::string::npos) << run.err;
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
        EXPECT_EQ(run.out, "");
    }
    ExpectNothingWritten({"cut.bmp", "in.bmp", "palette.bmp", "pw.txt", "short.txt", "text.bmp"});
}

TEST_F(SealedCliTest, TheTerminalAsksTwiceToSealAndThreeTimesToUnseal) {
    ProcessOptions options;
    options.withTerminal = true;
    options.timeLimitSeconds = 60;
    options.conversation = {{"Pass phrase:", "velvet moth\n"},
                            {"Confirm pass phrase:", "velvet moth!\n"},
                            {"Pass phrase:", "velvet moth\n"},
                            {"Confirm pass phrase:", "velvet moth\n"}};
    const ProcessResult sealed =
        Cli({"seal", "--image", m_image, "--out", m_out, "--message", "typed"}, options);
    ASSERT_EQ(sealed.exitCode, 0) << Describe(sealed);
    EXPECT_NE(sealed.terminal.find("the pass phrase and its confirmation differ"),
              std::string::npos)
        << sealed.terminal;
    EXPECT_EQ(sealed.terminal.find("velvet"), std::string::npos) << sealed.terminal;

    options.conversation = {{"Pass phrase:", "velvet mouth\n"}, {"Pass phrase:", "velvet moth\n"}};
    const ProcessResult unsealed = Cli({"unseal", "--image", m_out}, options);
    EXPECT_EQ(unsealed.exitCode, 0) << Describe(unsealed);
    EXPECT_EQ(unsealed.out, "typed\n");
    EXPECT_NE(unsealed.terminal.find(kNothingOpens), std::string::npos) << unsealed.terminal;
}

TEST_F(SealedCliTest, SealAndUnsealTakeTheirOwnOptionsOnly) {
    for (const auto& mistake :
         std::vector<std::vector<std::string>>{{"seal", "--image", "a.bmp", "--message", "m"},
                                               {"seal", "--image", "a.bmp", "--out", "b.bmp"},
                                               {"unseal", "--image", "a.bmp", "--out", "b.bmp"},
                                               {"unseal", "--image", "a.bmp", "--message", "m"}}) {
        const ProcessResult run = Cli(mistake);
        EXPECT_EQ(run.exitCode, 1) << mistake[0] << "\n" << Describe(run);
        EXPECT_EQ(LineCount(run.err), 2) << run.err;
        EXPECT_NE(run.err.find("Try 'morvane-cli " + mistake[0] + " --help'"), std::string::npos)
            << run.err;
    }
    for (const char* command : {"seal", "unseal"}) {
        const ProcessResult help = Cli({"help", command});
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_EQ(help.out.rfind(std::string("Usage: morvane-cli ") + command, 0), 0u) << help.out;
    }
}

}  // namespace
