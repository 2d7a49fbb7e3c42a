// A hide that is ended at any moment leaves nothing beside the target: no
// temporary file, named or not, and the old target whole.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <fstream>

#include "cli_fixture.h"
#include "file_replacement.h"

namespace {

class LeftoversTest : public CliTest {};

// Whether process `pid` has a file in `folder` open for writing (its new
// file, with or without a name).
bool IsWritingIn(int pid, const std::string& folder) {
    const std::string proc = "/proc/" + std::to_string(pid);
    DIR* dir = opendir((proc + "/fd").c_str());
    if (dir == nullptr) {
        return false;
    }
    bool writing = false;
    while (const struct dirent* entry = readdir(dir)) {
        char target[4096];
        const ssize_t length =
            readlink((proc + "/fd/" + entry->d_name).c_str(), target, sizeof target - 1);
        if (length <= 0 || std::string(target, static_cast<size_t>(length))
                                   .compare(0, folder.size() + 1, folder + "/") != 0) {
            continue;
        }
        std::ifstream info(proc + "/fdinfo/" + entry->d_name);
        std::string field;
        unsigned long flags = 0;
        while (info >> field && field != "flags:") {
        }
        info >> std::oct >> flags;
        writing = writing || (flags & O_ACCMODE) != O_RDONLY;
    }
    closedir(dir);
    return writing;
}

// The real tool, killed while it writes a 64 MiB image: the moment is found
// by watching its open files, not by waiting a fixed time.
TEST_F(LeftoversTest, AKilledHideLeavesNothingBehind) {
    const std::string image = m_folder / "large.bmp";
    const std::string out = m_folder / "out.bmp";
    {
        const int fd = open(image.c_str(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(ftruncate(fd, 64 << 20), 0);  // sparse: no disk space until copied
        close(fd);
    }
    WriteText(out, "the old target");
    const std::string password = PasswordFile("lanterns42");
    const std::vector<std::string> before = ListFolder(m_folder.Path());

    bool killedWhileWriting = false;
    ProcessOptions options;
    options.whileRunning = [&](int pid) {
        struct timespec pause = {0, 100000};  // 0.1 ms
        for (int i = 0; i < 100000 && !killedWhileWriting; ++i) {
            if (IsWritingIn(pid, m_folder.Path())) {
                kill(pid, SIGKILL);
                killedWhileWriting = true;
            }
            nanosleep(&pause, nullptr);
        }
    };
    const ProcessResult hidden =
        Cli({"hide", "--image", image, "--out", out, "--message", "m", "--password-file", password},
            options);
    ASSERT_TRUE(killedWhileWriting) << "the hide ended before its new file was seen\n"
                                    << Describe(hidden);
    EXPECT_EQ(hidden.signalNumber, SIGKILL) << Describe(hidden);
    EXPECT_EQ(ListFolder(m_folder.Path()), before);
    EXPECT_EQ(ReadText(out), "the old target");
}

// Where the file system cannot make a file without a name, the temporary
// has one; every catchable signal that ends the process removes it. Run in
// a child process of the test, which the signal ends.
TEST_F(LeftoversTest, ANamedTemporaryIsRemovedByEndingSignals) {
    const std::string out = m_folder / "out.bmp";
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGALRM, SIGPIPE, SIGQUIT}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            signal(signalNumber, SIG_DFL);  // the test runner ignores SIGPIPE
            ReplacementTarget target;
            std::string error;
            if (!CheckReplacementTarget(out, target, error)) {
                _exit(10);
            }
            Replacement named(target);
            const unsigned char bytes[4096] = {};
            if (!named.Begin(error, false) || named.IsUnnamed() ||
                !WriteAllAt(named.File(), 0, bytes, sizeof bytes, error)) {
                _exit(11);
            }
            if (ListFolder(m_folder.Path()).size() != 1) {
                _exit(12);  // the temporary must be there, by its name
            }
            raise(signalNumber);
            _exit(13);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber)
            << "signal " << signalNumber << ": status " << status;
        EXPECT_EQ(ListFolder(m_folder.Path()), std::vector<std::string>{})
            << "signal " << signalNumber;
    }
}

}  // namespace
