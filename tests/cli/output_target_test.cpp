// What --out may name: only a regular file the user may write is replaced
// (a link to one replaces its destination), anything else is refused with
// one line before a password is asked for, and long names work.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "cli_fixture.h"

namespace {

class OutputTargetTest : public CliTest {
protected:
    void SetUp() override {
        m_image = MakeSample("in.bmp");
        m_password = PasswordFile("lanterns42");
    }
    // hide into `out` without a password file. The test runner gives the
    // tool no terminal, so a target refused only after the password would
    // be asked for ends with exit 1 ("no terminal") instead of 2.
    ProcessResult HideWithoutPassword(const std::string& out) {
        return Cli({"hide", "--image", m_image, "--out", out, "--message", "m"});
    }
    void ExpectRefused(const std::string& out, const std::string& what) {
        const std::vector<std::string> before = ListFolder(m_folder.Path());
        const ProcessResult hidden = HideWithoutPassword(out);
        EXPECT_EQ(hidden.exitCode, 2) << out << "\n" << Describe(hidden);
        EXPECT_EQ(LineCount(hidden.err), 1) << hidden.err;
        EXPECT_NE(hidden.err.find(out + ": "), std::string::npos) << hidden.err;
        EXPECT_NE(hidden.err.find(what), std::string::npos) << "expected '" << what << "'\n"
                                                            << hidden.err;
        EXPECT_EQ(ListFolder(m_folder.Path()), before) << out;
    }

    std::string m_image;
    std::string m_password;
};

TEST_F(OutputTargetTest, OnlyARegularFileIsReplaced) {
    const std::string fifo = m_folder / "fifo.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    ExpectRefused(fifo, "is a pipe, not a regular file");
    ExpectRefused(m_folder.Path(), "is a folder");

    ASSERT_EQ(symlink("nowhere.bmp", (m_folder / "dangling.bmp").c_str()), 0);
    ExpectRefused(m_folder / "dangling.bmp", "is a link to 'nowhere.bmp', which does not exist");
    ASSERT_EQ(symlink("loop-b.bmp", (m_folder / "loop-a.bmp").c_str()), 0);
    ASSERT_EQ(symlink("loop-a.bmp", (m_folder / "loop-b.bmp").c_str()), 0);
    ExpectRefused(m_folder / "loop-a.bmp", "loop");
    ASSERT_EQ(symlink("fifo.bmp", (m_folder / "to-fifo.bmp").c_str()), 0);
    ExpectRefused(m_folder / "to-fifo.bmp", "which is a pipe");
    // As /dev/stdout does: the test runner's standard output is a pipe.
    ASSERT_EQ(symlink("/proc/self/fd/1", (m_folder / "stdout.bmp").c_str()), 0);
    ExpectRefused(m_folder / "stdout.bmp", "which is a pipe");

    // A device node of its own (the null device's numbers), never the
    // system's: making one needs root.
    const std::string device = m_folder / "device.bmp";
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        ExpectRefused(device, "is a character device");
        struct stat info;
        ASSERT_EQ(lstat(device.c_str(), &info), 0);
        EXPECT_TRUE(S_ISCHR(info.st_mode)) << "the device node must stay";
    }
    struct stat info;
    ASSERT_EQ(lstat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe must stay";
}

TEST_F(OutputTargetTest, TheFolderIsCheckedBeforeThePassword) {
    ExpectRefused(m_folder / "no-such-folder/out.bmp", "does not exist");
    WriteText(m_folder / "plain.txt", "a file");
    ExpectRefused(m_folder / "plain.txt/out.bmp", "is not a folder");
}

// A read-only file is kept, whoever runs the tool (root included).
TEST_F(OutputTargetTest, AReadOnlyFileIsNotReplaced) {
    const std::string readOnly = m_folder / "read-only.bmp";
    WriteText(readOnly, "keep");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    ExpectRefused(readOnly, "is read-only");
    EXPECT_EQ(ReadText(readOnly), "keep");
}

// As an ordinary user in a folder that everyone may write: another user's
// file that this user may not write stays as it was.
TEST_F(OutputTargetTest, AnotherUsersFileIsNotReplaced) {
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) {
        GTEST_SKIP() << "needs root and setpriv to run the tool as another user";
    }
    ASSERT_EQ(chmod(m_folder.Path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(m_image.c_str(), 0644), 0);
    ASSERT_EQ(chmod(m_password.c_str(), 0644), 0);
    const std::string others = m_folder / "others.bmp";
    WriteText(others, "root's");
    ASSERT_EQ(chmod(others.c_str(), 0644), 0);

    const std::vector<std::string> asNobody = {"--reuid=65534", "--regid=65534", "--clear-groups",
                                               CliPath()};
    auto run = [&](const std::string& out) {
        std::vector<std::string> args = asNobody;
        for (const std::string& arg :
             {std::string("hide"), std::string("--image"), m_image, std::string("--out"), out,
              std::string("--message"), std::string("m"), std::string("--password-file"),
              m_password}) {
            args.push_back(arg);
        }
        return RunProgram("/usr/bin/setpriv", args);
    };
    const ProcessResult refused = run(others);
    EXPECT_EQ(refused.exitCode, 2) << Describe(refused);
    EXPECT_NE(refused.err.find("may not write"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadText(others), "root's");

    // The same user may write a new file there.
    const ProcessResult written = run(m_folder / "nobodys.bmp");
    EXPECT_EQ(written.exitCode, 0) << Describe(written);
}

TEST_F(OutputTargetTest, NamesOfUpTo255BytesWork) {
    const std::string name = std::string(251, 'n') + ".bmp";
    const ProcessResult hidden = Hide(m_image, m_folder / name, "long name", "lanterns42");
    ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);
    EXPECT_EQ(Reveal(m_folder / name, "lanterns42").out, "long name\n");
    EXPECT_EQ(ListFolder(m_folder.Path()), (std::vector<std::string>{"in.bmp", name, "pw.txt"}));
}

}  // namespace
