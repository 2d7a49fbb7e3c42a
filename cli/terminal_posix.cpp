// The no-echo prompt on POSIX: /dev/tty with ECHO cleared through termios.
// The controlling terminal is used rather than standard input, so that the
// message and the password can come from different places.
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "terminal.h"

namespace {

// The terminal state to put back if a signal ends the process while echo is
// off; otherwise the user's shell would be left typing blind.
int g_ttyToRestore = -1;
struct termios g_savedTermios;

void RestoreTerminalAndDie(int signalNumber) {
    if (g_ttyToRestore >= 0) {
        tcsetattr(g_ttyToRestore, TCSANOW, &g_savedTermios);
        const char lineBreak = '\n';
        ssize_t ignored = write(g_ttyToRestore, &lineBreak, 1);
        (void)ignored;
    }
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void WriteText(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return;
        }
        done += static_cast<size_t>(put);
    }
}

class EchoOff {
public:
    static constexpr int kSignalCount = 4;

    explicit EchoOff(int tty) : m_tty(tty) {
        if (tcgetattr(tty, &g_savedTermios) != 0) {
            return;
        }
        g_ttyToRestore = tty;
        static const int kSignals[kSignalCount] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
        for (int i = 0; i < kSignalCount; ++i) {
            struct sigaction action {};
            action.sa_handler = RestoreTerminalAndDie;
            sigemptyset(&action.sa_mask);
            sigaction(kSignals[i], &action, &m_previous[i]);
            m_signals[i] = kSignals[i];
        }
        struct termios quiet = g_savedTermios;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ICANON;
        m_active = tcsetattr(tty, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff() {
        if (g_ttyToRestore < 0) {
            return;
        }
        tcsetattr(m_tty, TCSANOW, &g_savedTermios);
        g_ttyToRestore = -1;
        for (int i = 0; i < kSignalCount; ++i) {
            sigaction(m_signals[i], &m_previous[i], nullptr);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

    bool Active() const { return m_active; }

private:
    int m_tty;
    bool m_active = false;
    int m_signals[kSignalCount] = {};
    struct sigaction m_previous[kSignalCount] {};
};

}  // namespace

bool ReadSecretLine(const char* prompt, std::string& line, std::string& error) {
    line.clear();
    const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) {
        error = "no terminal to ask for the password on; use --password-file";
        return false;
    }
    bool ok = true;
    {
        EchoOff echoOff(tty);
        if (!echoOff.Active()) {
            error = "cannot switch off echo on the terminal; use --password-file";
            ok = false;
        } else {
            WriteText(tty, prompt);
            for (;;) {
                char c;
                const ssize_t got = read(tty, &c, 1);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got <= 0 || c == '\n') {
                    break;
                }
                line.push_back(c);
            }
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            WriteText(tty, "\n");  // the Enter key was not echoed
        }
    }
    close(tty);
    return ok;
}

void ShowTerminalLine(const std::string& text) {
    const int tty = open("/dev/tty", O_WRONLY | O_CLOEXEC);
    if (tty < 0) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    WriteText(tty, text + "\n");
    close(tty);
}
