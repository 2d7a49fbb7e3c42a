// Random round trips through the real morvane-cli: what the tool hides, it
// reveals under the same password (or any sharing its first 8 bytes), it
// refuses other passwords, and the file it writes is byte for byte what the
// core makes of the same image in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "image_layout.h"
#include "random_inputs.h"
#include "subprocess.h"
#include "test_files.h"

namespace {

constexpr int kCliRoundTrips = 50;
constexpr size_t kSmallestImage = 1128;
constexpr size_t kLargestImage = 24 * 1024;
constexpr int kExitOk = 0;
constexpr int kExitWrongPassword = 4;
constexpr int kExitImageTooSmall = 5;

const std::string kCli = MORVANE_CLI_PATH;

class CliRoundTrip : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return m_folder / name; }

    ProcessResult Run(const std::vector<std::string>& arguments) {
        ProcessResult result = RunProgram(kCli, arguments);
        m_lastError = Describe(result);
        return result;
    }

    ProcessResult Reveal(const std::string& image, const std::string& password) {
        WriteText(Path("reveal-password.txt"), password + "\n");
        return Run({"reveal", "--image", image, "--password-file", Path("reveal-password.txt")});
    }

    ScratchFolder m_folder;
    std::string m_lastError;
};

// A bitmap-like image: "BM" and its size up front, random bytes after.
std::string RandomBitmap(Rng& rng, size_t length) {
    const Bytes bytes = RandomImage(rng, length);
    std::string image(bytes.begin(), bytes.end());
    image[0] = 'B';
    image[1] = 'M';
    for (int i = 0; i < 4; ++i) {
        image[size_t(2 + i)] = char((length >> (8 * i)) & 0xFF);
    }
    return image;
}

// A message the tool accepts: not made of white space alone.
std::string RandomCliMessage(Rng& rng, size_t length) {
    for (;;) {
        std::string message = RandomMessage(rng, length);
        if (!WithoutTrailingSpace(message).empty()) {
            return message;
        }
    }
}

TEST_F(CliRoundTrip, WhatTheToolHidesItReveals) {
    Rng rng = MakeRng("CliRoundTrip.WhatTheToolHides");
    for (int index = 0; index < kCliRoundTrips && !HasFailure(); ++index) {
        const size_t imageLength = Between(rng, kSmallestImage, kLargestImage);
        const size_t capacity = size_t(MessageCapacity(int32_t(imageLength)));
        const std::string message = RandomCliMessage(rng, Between(rng, 1, capacity));
        const std::string password = RandomPassword(rng, true);
        const std::string original = RandomBitmap(rng, imageLength);
        const bool messageAsArgument = OneIn(rng, 5);
        std::ostringstream what;
        what << "case " << index << ": image " << imageLength << " bytes, message "
             << message.size() << " bytes" << (messageAsArgument ? " as an argument" : "")
             << " (seed " << PropertySeed() << ")";
        SCOPED_TRACE(what.str());

        const std::string in = Path("in.bmp"), out = Path("out.bmp");
        std::filesystem::remove(out);
        WriteText(in, original);
        WriteText(Path("message.txt"), message);
        WriteText(Path("password.txt"), password + "\n");
        std::vector<std::string> hide = {
            "hide", "--image", in, "--out", out, "--password-file", Path("password.txt")};
        if (messageAsArgument) {
            hide.insert(hide.end(), {"--message", message});
        } else {
            hide.insert(hide.end(), {"--message-file", Path("message.txt")});
        }
        ASSERT_EQ(Run(hide).exitCode, kExitOk) << m_lastError;
        EXPECT_TRUE(ReadText(in) == original) << "the input image changed";

        // The file is exactly what the core writes into the same bytes.
        std::string expected = original;
        ASSERT_TRUE(HideMessage(reinterpret_cast<unsigned char*>(&expected[0]),
                                int32_t(expected.size()), MakePasswordToken(password), message));
        ASSERT_TRUE(ReadText(out) == expected) << "the written image differs from the core's";

        const std::string shown = WithoutTrailingSpace(message) + "\n";
        ProcessResult revealed = Reveal(out, password);
        ASSERT_EQ(revealed.exitCode, kExitOk) << m_lastError;
        EXPECT_TRUE(revealed.out == shown)
            << "revealed " << revealed.out.size() << " bytes, expected " << shown.size();

        revealed = Reveal(out, SameFirstEight(rng, password, true));
        EXPECT_EQ(revealed.exitCode, kExitOk) << m_lastError;
        EXPECT_TRUE(revealed.out == shown) << "a password with the same first 8 bytes failed";

        revealed = Reveal(out, DifferentFirstEight(rng, password, true));
        EXPECT_EQ(revealed.exitCode, kExitWrongPassword) << m_lastError;
        EXPECT_EQ(revealed.out, "") << "a wrong password revealed something";

        if (OneIn(rng, 10)) {
            // One byte past the capacity: refused, and no file is written.
            const std::string tooLong = RandomCliMessage(rng, capacity + 1);
            WriteText(Path("message.txt"), tooLong);
            std::filesystem::remove(out);
            EXPECT_EQ(Run({"hide", "--image", in, "--out", out, "--message-file",
                           Path("message.txt"), "--password-file", Path("password.txt")})
                          .exitCode,
                      kExitImageTooSmall)
                << m_lastError;
            EXPECT_FALSE(std::filesystem::exists(out)) << "a refused hide wrote its output";
        }
    }
}

}  // namespace
