// Help, version and usage errors of the tool, and the argument parser
// itself (called directly, as a fuzz target would).
#include "cli_fixture.h"
#include "command_line.h"

namespace {

class UsageTest : public CliTest {};

TEST_F(UsageTest, HelpForTheToolAndEachCommandGoesToStdout) {
    const std::vector<std::vector<std::string>> requests = {
        {"--help"},           {"-h"},         {"help"},           {"hide", "--help"},
        {"reveal", "--help"}, {"info", "-h"}, {"help", "reveal"}, {"hide", "--bogus", "--help"},
    };
    for (const auto& request : requests) {
        const ProcessResult result = Cli(request);
        EXPECT_EQ(result.exitCode, 0) << request[0] << "\n" << Describe(result);
        EXPECT_EQ(result.out.rfind("Usage: morvane-cli", 0), 0u) << result.out;
        EXPECT_EQ(result.err, "");
    }
    EXPECT_NE(Cli({"hide", "--help"}).out.find("--message-file"), std::string::npos);
    EXPECT_NE(Cli({"reveal", "--help"}).out.find("--password-file"), std::string::npos);
    EXPECT_NE(Cli({"--help"}).out.find("info"), std::string::npos);
}

TEST_F(UsageTest, VersionIsOneLine) {
    const ProcessResult result = Cli({"--version"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out.rfind("morvane-cli ", 0), 0u) << result.out;
    EXPECT_EQ(LineCount(result.out), 1);
}

// One line that says what is wrong, and one that says where the help is.
TEST_F(UsageTest, BadArgumentsExitOneWithTwoLinesOnStderr) {
    const std::vector<std::vector<std::string>> mistakes = {
        {},
        {"conceal"},
        {"--frobnicate"},
        {"reveal"},
        {"reveal", "--image"},
        {"reveal", "--image", "a.bmp", "--out", "b.bmp"},
        {"reveal", "--image", "a.bmp", "extra"},
        {"info", "--image", "a.bmp", "--image", "b.bmp"},
        {"info", "--image="},
        {"hide", "--image", "a.bmp", "--message", "m"},
        {"hide", "--image", "a.bmp", "--out", "b.bmp"},
        {"hide", "--image", "a.bmp", "--out", "b.bmp", "--message", "m", "--message-file", "f"},
        {"hide", "--image", "a.bmp", "--out", "b.bmp", "--message-file", "-", "--password-file",
         "-"},
        {"help", "conceal"},
        {"--version", "extra"},
        {"--help", "junk"},
        {"-h", "hide"},
    };
    for (const auto& mistake : mistakes) {
        const ProcessResult result = Cli(mistake);
        std::string shown;
        for (const std::string& arg : mistake) {
            shown += arg + " ";
        }
        EXPECT_EQ(result.exitCode, 1) << shown << "\n" << Describe(result);
        EXPECT_EQ(result.out, "") << shown;
        EXPECT_EQ(result.err.rfind("morvane-cli: ", 0), 0u) << shown << "\n" << result.err;
        EXPECT_EQ(LineCount(result.err), 2) << shown << "\n" << result.err;
        EXPECT_NE(result.err.find("Try 'morvane-cli "), std::string::npos) << shown;
        EXPECT_NE(result.err.find(" --help' for more information."), std::string::npos) << shown;
    }
}

ParseOutcome Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "morvane-cli");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineParser, ReadsBothOptionSpellings) {
    const ParseOutcome outcome = Parse(
        {"hide", "--image=in.bmp", "--out", "out.bmp", "--message=a=b", "--password-file", "-"});
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_EQ(outcome.command.kind, CommandKind::kHide);
    EXPECT_EQ(outcome.command.imagePath, "in.bmp");
    EXPECT_EQ(outcome.command.outPath, "out.bmp");
    EXPECT_TRUE(outcome.command.hasMessage);
    EXPECT_EQ(outcome.command.message, "a=b");
    EXPECT_EQ(outcome.command.passwordFile, "-");
    EXPECT_FALSE(outcome.command.hasMessageFile);
}

TEST(CommandLineParser, AValueMayLookLikeAnOption) {
    const ParseOutcome outcome =
        Parse({"hide", "--image", "in.bmp", "--out", "out.bmp", "--message", "--help"});
    ASSERT_TRUE(outcome.ok) << outcome.error;
    EXPECT_FALSE(outcome.command.helpRequested);
    EXPECT_EQ(outcome.command.message, "--help");
}

TEST(CommandLineParser, ErrorsNameTheProblemAndTheCommand) {
    ParseOutcome outcome = Parse({"reveal", "--image", "a.bmp", "--message", "m"});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.usageOf, CommandKind::kReveal);
    EXPECT_NE(outcome.error.find("--message"), std::string::npos) << outcome.error;

    outcome = Parse({"hide", "--out", "o.bmp", "--message", "m"});
    EXPECT_FALSE(outcome.ok);
    EXPECT_NE(outcome.error.find("--image"), std::string::npos) << outcome.error;

    outcome = Parse({"info"});
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.usageOf, CommandKind::kInfo);
}

}  // namespace
