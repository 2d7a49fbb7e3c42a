// The password asked for on a terminal: a pseudo-terminal plays the user.
#include <unistd.h>

#include "cli_fixture.h"

namespace {

class TerminalPromptTest : public CliTest {
protected:
    void SetUp() override {
        m_image = MakeSample("in.bmp");
        m_out = m_folder / "out.bmp";
    }
    ProcessResult HideOnTerminal(std::vector<std::pair<std::string, std::string>> talk) {
        ProcessOptions options;
        options.withTerminal = true;
        options.conversation = std::move(talk);
        options.timeLimitSeconds = 30;
        return Cli({"hide", "--image", m_image, "--out", m_out, "--message", "typed"}, options);
    }
    ProcessResult RevealOnTerminal(std::vector<std::pair<std::string, std::string>> talk) {
        ProcessOptions options;
        options.withTerminal = true;
        options.conversation = std::move(talk);
        options.timeLimitSeconds = 30;
        return Cli({"reveal", "--image", m_out}, options);
    }

    std::string m_image;
    std::string m_out;
};

TEST_F(TerminalPromptTest, HideAsksTwiceAndNeverEchoes) {
    const ProcessResult hidden =
        HideOnTerminal({{"Password:", "velvet-moth\n"}, {"Confirm password:", "velvet-moth\n"}});
    ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);
    EXPECT_EQ(hidden.terminal.find("velvet"), std::string::npos) << hidden.terminal;
    EXPECT_EQ(hidden.out.find("velvet"), std::string::npos);
    EXPECT_EQ(hidden.err.find("velvet"), std::string::npos);
    EXPECT_EQ(Reveal(m_out, "velvet-moth").out, "typed\n");
}

TEST_F(TerminalPromptTest, HideRefusesAConfirmationThatDiffers) {
    const ProcessResult hidden = HideOnTerminal({{"Password:", "velvet-moth\n"},
                                                 {"Confirm password:", "Velvet-moth\n"},
                                                 {"Password:", "velvet-moth\n"},
                                                 {"Confirm password:", "velvet-mot\n"},
                                                 {"Password:", "velvet-moth\n"},
                                                 {"Confirm password:", "velvet-moths\n"}});
    EXPECT_EQ(hidden.exitCode, 6) << Describe(hidden);
    EXPECT_NE(hidden.err.find("Password & Confirm Pw not match"), std::string::npos) << hidden.err;
    EXPECT_NE(hidden.terminal.find("Password & Confirm Pw not match"), std::string::npos)
        << "each refused try is explained\n"
        << hidden.terminal;
    EXPECT_FALSE(FileExists(m_out));
}

TEST_F(TerminalPromptTest, HideAcceptsALaterTry) {
    const ProcessResult hidden = HideOnTerminal({{"Password:", "short\n"},
                                                 {"Confirm password:", "short\n"},
                                                 {"Password:", "velvet-moth\n"},
                                                 {"Confirm password:", "velvet-moth\n"}});
    ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);
    EXPECT_NE(hidden.terminal.find("password  must be at least 8 chars"), std::string::npos)
        << hidden.terminal;
    EXPECT_EQ(Reveal(m_out, "velvet-moth").out, "typed\n");
}

TEST_F(TerminalPromptTest, RevealAllowsThreeTries) {
    ASSERT_EQ(Hide(m_image, m_out, "behind the curtain", "velvet-moth").exitCode, 0);

    const ProcessResult third = RevealOnTerminal({{"Password:", "wrong-one\n"},
                                                  {"Password:", "wrong-two\n"},
                                                  {"Password:", "velvet-moth\n"}});
    EXPECT_EQ(third.exitCode, 0) << Describe(third);
    EXPECT_EQ(third.out, "behind the curtain\n");
    EXPECT_NE(third.terminal.find("Invalid password try again"), std::string::npos)
        << third.terminal;

    const ProcessResult never = RevealOnTerminal(
        {{"Password:", "wrong-one\n"}, {"Password:", "wrong-two\n"}, {"Password:", "wrong-3\n"}});
    EXPECT_EQ(never.exitCode, 4) << Describe(never);
    EXPECT_EQ(never.out, "");
}

// Ctrl-D at a prompt ends the input: the command stops there instead of
// counting an empty try.
TEST_F(TerminalPromptTest, CtrlDCancels) {
    for (const auto& talk :
         {std::vector<std::pair<std::string, std::string>>{{"Password:", "\x04"}},
          std::vector<std::pair<std::string, std::string>>{{"Password:", "velvet-moth\n"},
                                                           {"Confirm password:", "\x04"}}}) {
        const ProcessResult hidden = HideOnTerminal(talk);
        EXPECT_EQ(hidden.exitCode, 6) << Describe(hidden);
        EXPECT_NE(hidden.err.find("no password given"), std::string::npos) << hidden.err;
        EXPECT_FALSE(FileExists(m_out));
    }
    ASSERT_EQ(Hide(m_image, m_out, "kept", "velvet-moth").exitCode, 0);
    const ProcessResult revealed = RevealOnTerminal({{"Password:", "\x04"}});
    EXPECT_EQ(revealed.exitCode, 4) << Describe(revealed);
    EXPECT_EQ(revealed.out, "");
    EXPECT_NE(revealed.err.find("no password given"), std::string::npos) << revealed.err;
}

// Ctrl-Z at the prompt and fg in a shell with job control: the shell turns
// echo back on while the tool is stopped, and the tool turns it off again
// and repeats its prompt.
TEST_F(TerminalPromptTest, EchoStaysOffAfterCtrlZAndFg) {
    if (access("/bin/bash", X_OK) != 0) {
        GTEST_SKIP() << "needs bash for job control";
    }
    ProcessOptions options;
    options.withTerminal = true;
    options.timeLimitSeconds = 20;
    options.conversation = {
        {"ready> ",
         CliPath() + " hide --image " + m_image + " --out " + m_out + " --message typed\n"},
        {"Password:", "\x1a"},  // Ctrl-Z
        {"ready> ", "fg\n"},
        {"Password:", "velvet-moth\n"},
        {"Confirm password:", "velvet-moth\n"},
        {"ready> ", "exit\n"},
    };
    // The runner gives the terminal as the controlling terminal only: the
    // interactive shell takes it as its standard streams too.
    const ProcessResult shell = RunProgram(
        "/usr/bin/env",
        {"-i", "PATH=/usr/bin:/bin", "HISTFILE=/dev/null", "TERM=dumb", "/bin/bash", "-c",
         "PS1='ready> ' exec /bin/bash --norc --noprofile -i "
         "</dev/tty >/dev/tty 2>&1"},
        options);
    EXPECT_FALSE(shell.timedOut) << Describe(shell);
    EXPECT_NE(shell.terminal.find("Stopped"), std::string::npos) << Describe(shell);
    EXPECT_EQ(shell.terminal.find("velvet"), std::string::npos) << shell.terminal;
    EXPECT_EQ(Reveal(m_out, "velvet-moth").out, "typed\n");
}

TEST_F(TerminalPromptTest, WithoutATerminalThePasswordFileIsNeeded) {
    // The test runner starts every child in a session of its own, so it has
    // no controlling terminal here.
    const ProcessResult hidden =
        Cli({"hide", "--image", m_image, "--out", m_out, "--message", "m"});
    EXPECT_EQ(hidden.exitCode, 1) << Describe(hidden);
    EXPECT_NE(hidden.err.find("--password-file"), std::string::npos) << hidden.err;
    EXPECT_FALSE(FileExists(m_out));
}

}  // namespace
