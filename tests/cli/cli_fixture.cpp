#include "cli_fixture.h"

#include <cstdlib>

std::string CliTest::MakeSample(const std::string& name, int width, int height) {
    const std::string path = m_folder / name;
    const ProcessResult made =
        RunProgram(SampleBmpPath(), {path, std::to_string(width), std::to_string(height)});
    EXPECT_EQ(made.exitCode, 0) << Describe(made);
    return path;
}

std::string CliTest::PasswordFile(const std::string& password, const std::string& name) {
    const std::string path = m_folder / name;
    WriteText(path, password + "\n");
    return path;
}

ProcessResult CliTest::Cli(const std::vector<std::string>& args, const ProcessOptions& options) {
    return RunProgram(CliPath(), args, options);
}

ProcessResult CliTest::Hide(const std::string& image, const std::string& out,
                            const std::string& message, const std::string& password) {
    return Cli({"hide", "--image", image, "--out", out, "--message", message, "--password-file",
                PasswordFile(password)});
}

ProcessResult CliTest::Reveal(const std::string& image, const std::string& password) {
    return Cli({"reveal", "--image", image, "--password-file", PasswordFile(password)});
}

ProcessResult CliTest::Info(const std::string& image) { return Cli({"info", "--image", image}); }

std::string CliPath() { return MORVANE_CLI_PATH; }
std::string SampleBmpPath() { return MORVANE_SAMPLE_BMP_PATH; }

int LineCount(const std::string& text) {
    int lines = 0;
    for (const char c : text) {
        lines += c == '\n';
    }
    if (!text.empty() && text.back() != '\n') {
        ++lines;
    }
    return lines;
}

long CapacityFromInfo(const std::string& infoOutput) {
    const size_t at = infoOutput.find("Capacity:");
    if (at == std::string::npos) {
        return -1;
    }
    return std::strtol(infoOutput.c_str() + at + 9, nullptr, 10);
}
