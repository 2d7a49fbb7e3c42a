// Every input is read only as far as the command needs it: a password to
// its first line, a message to what the image can hold, an image to the end
// of its records (hide copies the rest without holding it). Inputs that
// never end and images far larger than the tool's memory show it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli_fixture.h"

namespace {

class BoundedInputTest : public CliTest {
protected:
    // Far less address space than the images below take; none under the
    // sanitizers, which reserve vast ranges for themselves.
    static ProcessOptions LittleMemory() {
        ProcessOptions options;
#if !defined(MORVANE_SANITIZED)
        options.memoryLimit = 32LL << 20;
#endif
        options.timeLimitSeconds = 20;
        return options;
    }
    // `producer | morvane-cli ARGS`: standard input that never ends.
    ProcessResult AfterEndlessInput(const std::string& producer,
                                    const std::vector<std::string>& args) {
        std::vector<std::string> shellArgs = {"-c", producer + " 2>/dev/null | \"$0\" \"$@\"",
                                              CliPath()};
        shellArgs.insert(shellArgs.end(), args.begin(), args.end());
        return RunProgram("/bin/sh", shellArgs, LittleMemory());
    }
    // A sparse file of `size` bytes that starts with `first`.
    void WriteSparse(const std::string& path, const Bytes& first, off_t size) {
        WriteBytes(path, first);
        ASSERT_EQ(truncate(path.c_str(), size), 0);
    }
};

TEST_F(BoundedInputTest, EndlessInputsAreReadOnlyAsFarAsNeeded) {
    const std::string image = MakeSample("in.bmp");
    const std::string out = m_folder / "out.bmp";
    ASSERT_EQ(Hide(image, out, "behind", "lanterns42").exitCode, 0);

    ProcessResult result =
        AfterEndlessInput("yes lanterns42", {"reveal", "--image", out, "--password-file", "-"});
    EXPECT_EQ(result.exitCode, 0) << Describe(result);
    EXPECT_EQ(result.out, "behind\n");

    // No zero byte and no end: more than the image holds.
    result = AfterEndlessInput("yes", {"hide", "--image", image, "--out", out, "--message-file",
                                       "-", "--password-file", PasswordFile("lanterns42")});
    EXPECT_EQ(result.exitCode, 5) << Describe(result);
    EXPECT_NE(result.err.find("is longer than the"), std::string::npos) << result.err;

    // Devices as inputs: a line of zero bytes is no password, and a message
    // that starts with a zero byte is empty.
    result = Cli({"reveal", "--image", out, "--password-file", "/dev/zero"}, LittleMemory());
    EXPECT_EQ(result.exitCode, 4) << Describe(result);
    result = Cli({"hide", "--image", image, "--out", out, "--message-file", "/dev/zero",
                  "--password-file", PasswordFile("lanterns42")},
                 LittleMemory());
    EXPECT_EQ(result.exitCode, 1) << Describe(result);
}

// An image's length is needed before it is read, and a device or a pipe
// could go on without end: they are refused, without waiting for a writer.
TEST_F(BoundedInputTest, AnImageMustBeARegularFile) {
    const std::string fifo = m_folder / "fifo.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& image : {fifo, std::string("/dev/zero")}) {
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"info", "--image", image},
              std::vector<std::string>{"reveal", "--image", image, "--password-file",
                                       PasswordFile("lanterns42")},
              std::vector<std::string>{"hide", "--image", image, "--out", m_folder / "out.bmp",
                                       "--message", "m", "--password-file",
                                       PasswordFile("lanterns42")}}) {
            const ProcessResult result = Cli(args, LittleMemory());
            EXPECT_EQ(result.exitCode, 2) << image << " " << args[0] << "\n" << Describe(result);
            EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << result.err;
        }
    }
    EXPECT_FALSE(FileExists(m_folder / "out.bmp"));
}

// info and reveal read the first bytes and the message record; hide copies
// the image without holding it. Sparse files keep the disk out of it.
TEST_F(BoundedInputTest, LargeImagesNeedLittleMemory) {
    const std::string sample = MakeSample("in.bmp");
    const std::string hidden = m_folder / "hidden.bmp";
    ASSERT_EQ(Hide(sample, hidden, "far from the end", "lanterns42").exitCode, 0);

    const std::string largest = m_folder / "largest.bmp";
    WriteSparse(largest, ReadBytes(hidden), 0x7FFFFFFF);
    ProcessResult result = Cli({"info", "--image", largest}, LittleMemory());
    EXPECT_EQ(result.exitCode, 0) << Describe(result);
    EXPECT_NE(result.out.find("2147483647 bytes"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Hidden message: yes"), std::string::npos) << result.out;
    result = Cli({"reveal", "--image", largest, "--password-file", PasswordFile("lanterns42")},
                 LittleMemory());
    EXPECT_EQ(result.exitCode, 0) << Describe(result);
    EXPECT_EQ(result.out, "far from the end\n");
    unlink(largest.c_str());

    const std::string large = m_folder / "large.bmp";
    const std::string out = m_folder / "out.bmp";
    WriteSparse(large, ReadBytes(sample), 64 << 20);
    result = Cli({"hide", "--image", large, "--out", out, "--message", "into 64 MiB",
                  "--password-file", PasswordFile("lanterns42")},
                 LittleMemory());
    EXPECT_EQ(result.exitCode, 0) << Describe(result);
    struct stat info;
    ASSERT_EQ(stat(out.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 64 << 20);
    EXPECT_EQ(Reveal(out, "lanterns42").out, "into 64 MiB\n");
}

}  // namespace
