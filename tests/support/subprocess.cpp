#include "subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

long long NowMilliseconds() {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void MakePipe(int fds[2]) {
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    }
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void ExecChild(const std::string& program, char* const* argv, int stdinRead,
                            int stdoutWrite, int stderrWrite, int terminalSlave,
                            const ProcessOptions& options) {
    setsid();  // a new session: no controlling terminal from the test
    if (terminalSlave >= 0) {
        ioctl(terminalSlave, TIOCSCTTY, 0);
        // Kept open across exec: while the child lives, the terminal must
        // not look hung up to the test reading its other end.
        fcntl(terminalSlave, F_SETFD, 0);
    }
    dup2(stdinRead, STDIN_FILENO);
    if (!options.stdoutFile.empty()) {
        const int file = open(options.stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (file < 0) {
            _exit(126);
        }
        stdoutWrite = file;
    }
    dup2(stdoutWrite, STDOUT_FILENO);
    dup2(stderrWrite, STDERR_FILENO);
    if (!options.workingDir.empty() && chdir(options.workingDir.c_str()) != 0) {
        _exit(126);
    }
    if (options.fileSizeLimit > 0) {
        struct rlimit limit;
        limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
        limit.rlim_max = static_cast<rlim_t>(options.fileSizeLimit);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.memoryLimit > 0) {
        struct rlimit limit;
        limit.rlim_cur = static_cast<rlim_t>(options.memoryLimit);
        limit.rlim_max = static_cast<rlim_t>(options.memoryLimit);
        setrlimit(RLIMIT_AS, &limit);
    }
    execv(program.c_str(), argv);
    _exit(127);
}

}  // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options) {
    std::vector<std::string> argStrings;
    argStrings.push_back(program);
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStrings) {
        argv.push_back(&arg[0]);
    }
    argv.push_back(nullptr);

    int inPipe[2], outPipe[2], errPipe[2];
    MakePipe(inPipe);
    MakePipe(outPipe);
    MakePipe(errPipe);
    int master = -1;
    int slave = -1;
    if (options.withTerminal) {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
            throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
        }
        fcntl(master, F_SETFD, FD_CLOEXEC);
        fcntl(slave, F_SETFD, FD_CLOEXEC);
    }
    // A child that closes its standard input early must not kill the test.
    signal(SIGPIPE, SIG_IGN);

    const pid_t pid = fork();
    if (pid < 0) {
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid == 0) {
        ExecChild(program, argv.data(), inPipe[0], outPipe[1], errPipe[1], slave, options);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    if (slave >= 0) {
        close(slave);
    }

    ProcessResult result;
    size_t stdinDone = 0;
    int stdinFd = inPipe[1];
    if (options.stdinData.empty()) {
        close(stdinFd);
        stdinFd = -1;
    }
    if (options.whileRunning) {
        options.whileRunning(static_cast<int>(pid));
    }
    size_t nextReply = 0;
    size_t terminalSeen = 0;  // where the search for the next prompt starts
    int outFd = outPipe[0];
    int errFd = errPipe[0];
    int terminalFd = master;
    const long long deadline = NowMilliseconds() + options.timeLimitSeconds * 1000LL;
    bool exited = false;
    int status = 0;

    while (!exited || outFd >= 0 || errFd >= 0 || terminalFd >= 0) {
        const long long left = deadline - NowMilliseconds();
        if (left <= 0) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        struct pollfd fds[4];
        int count = 0;
        auto watch = [&](int fd, short events) {
            if (fd >= 0) {
                fds[count].fd = fd;
                fds[count].events = events;
                fds[count].revents = 0;
                ++count;
            }
        };
        watch(outFd, POLLIN);
        watch(errFd, POLLIN);
        watch(terminalFd, POLLIN);
        watch(stdinFd, POLLOUT);
        // Poll in short slices so that the end of the child is noticed even
        // when a pseudo-terminal stays open.
        const int ready = poll(fds, count, left < 50 ? static_cast<int>(left) : 50);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        for (int i = 0; i < count && ready > 0; ++i) {
            if (fds[i].revents == 0) {
                continue;
            }
            const int fd = fds[i].fd;
            if (fd == stdinFd) {
                const ssize_t put = write(fd, options.stdinData.data() + stdinDone,
                                          options.stdinData.size() - stdinDone);
                if (put > 0) {
                    stdinDone += static_cast<size_t>(put);
                }
                if (put < 0 || stdinDone == options.stdinData.size()) {
                    close(stdinFd);
                    stdinFd = -1;
                }
                continue;
            }
            char buffer[4096];
            const ssize_t got = read(fd, buffer, sizeof buffer);
            if (got <= 0) {
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                close(fd);
                if (fd == outFd) outFd = -1;
                if (fd == errFd) errFd = -1;
                if (fd == terminalFd) terminalFd = -1;
                continue;
            }
            if (fd == outFd) {
                result.out.append(buffer, static_cast<size_t>(got));
            } else if (fd == errFd) {
                result.err.append(buffer, static_cast<size_t>(got));
            } else {
                result.terminal.append(buffer, static_cast<size_t>(got));
                while (nextReply < options.conversation.size()) {
                    const auto& step = options.conversation[nextReply];
                    const size_t at = result.terminal.find(step.first, terminalSeen);
                    if (at == std::string::npos) {
                        break;
                    }
                    terminalSeen = at + step.first.size();
                    const std::string& reply = step.second;
                    if (write(master, reply.data(), reply.size()) < 0) {
                        break;
                    }
                    ++nextReply;
                }
            }
        }
        if (!exited && waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
        }
    }
    for (int fd : {outFd, errFd, terminalFd, stdinFd}) {
        if (fd >= 0) {
            close(fd);
        }
    }
    if (!exited) {
        waitpid(pid, &status, 0);
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signalNumber = WTERMSIG(status);
    }
    return result;
}

std::string Describe(const ProcessResult& result) {
    std::string text = "exit " + std::to_string(result.exitCode);
    if (result.signalNumber != 0) {
        text += ", signal " + std::to_string(result.signalNumber);
    }
    if (result.timedOut) {
        text += ", timed out";
    }
    text += "\n--- stdout ---\n" + result.out + "\n--- stderr ---\n" + result.err;
    if (!result.terminal.empty()) {
        text += "\n--- terminal ---\n" + result.terminal;
    }
    return text;
}
