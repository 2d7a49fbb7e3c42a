// The common ground of the command-line tests: a scratch folder per test,
// a sample bitmap, password files, and short ways to run the tool.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "subprocess.h"
#include "test_files.h"

// Sanitizer builds (of the tool and of these tests alike) reserve vast
// address ranges, so a limit on the tool's memory cannot be set there.
#if defined(__SANITIZE_ADDRESS__)
#define MORVANE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVANE_SANITIZED 1
#endif
#endif

class CliTest : public ::testing::Test {
protected:
    // Writes a sample bitmap with morvane-sample-bmp; its path.
    std::string MakeSample(const std::string& name, int width = 160, int height = 120);
    // Writes `password` plus a line break to a file; its path.
    std::string PasswordFile(const std::string& password, const std::string& name = "pw.txt");

    ProcessResult Cli(const std::vector<std::string>& args,
                      const ProcessOptions& options = ProcessOptions());
    ProcessResult Hide(const std::string& image, const std::string& out, const std::string& message,
                       const std::string& password);
    ProcessResult Reveal(const std::string& image, const std::string& password);
    ProcessResult Info(const std::string& image);

    ScratchFolder m_folder;
};

// Paths of the programs under test, set by the build.
std::string CliPath();
std::string SampleBmpPath();

// The number of lines in `text` (an unterminated last line counts).
int LineCount(const std::string& text);

// The number after "Capacity:" in the output of `info`.
long CapacityFromInfo(const std::string& infoOutput);
