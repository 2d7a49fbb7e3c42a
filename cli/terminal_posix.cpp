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
// A stop signal (Ctrl-Z) that arrived while the prompt waited.
volatile sig_atomic_t g_stopSignal = 0;

// A line longer than this is kept only this far: far longer than any
// password, and no line can make the tool hold more.
constexpr size_t kLongestLine = 4096;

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

void NoteStopSignal(int signalNumber) { g_stopSignal = signalNumber; }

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

// Ending signals restore the terminal and end the process.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// Stop signals only interrupt the read (no SA_RESTART): the prompt then
// puts the terminal back itself before it lets the process stop.
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr int kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];
constexpr int kStopCount = sizeof kStopSignals / sizeof kStopSignals[0];

void SetAction(int signalNumber, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, previous);
}

class EchoOff {
public:
    explicit EchoOff(int tty) : m_tty(tty) {
        if (tcgetattr(tty, &g_savedTermios) != 0) {
            return;
        }
        g_ttyToRestore = tty;
        g_stopSignal = 0;
        for (int i = 0; i < kEndingCount; ++i) {
            SetAction(kEndingSignals[i], RestoreTerminalAndDie, &m_previousEnding[i]);
        }
        // Switched off before the stop signals are caught: started in the
        // background, the tool stops here as usual until it is brought to
        // the foreground.
        m_active = SwitchEchoOff();
        for (int i = 0; i < kStopCount; ++i) {
            SetAction(kStopSignals[i], NoteStopSignal, &m_previousStop[i]);
        }
    }
    ~EchoOff() {
        if (g_ttyToRestore < 0) {
            return;
        }
        tcsetattr(m_tty, TCSANOW, &g_savedTermios);
        g_ttyToRestore = -1;
        for (int i = 0; i < kStopCount; ++i) {
            sigaction(kStopSignals[i], &m_previousStop[i], nullptr);
        }
        for (int i = 0; i < kEndingCount; ++i) {
            sigaction(kEndingSignals[i], &m_previousEnding[i], nullptr);
        }
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

    bool Active() const { return m_active; }

    // Lets a stop signal that interrupted the prompt take effect with the
    // terminal as the user had it. When the process goes on (fg), the
    // terminal may have been changed meanwhile (a shell switches echo back
    // on): its new state is kept to restore later, and echo goes off again.
    void StopAndResume(int signalNumber) {
        struct sigaction ours[kStopCount];
        for (int i = 0; i < kStopCount; ++i) {
            SetAction(kStopSignals[i], SIG_DFL, &ours[i]);
        }
        tcsetattr(m_tty, TCSANOW, &g_savedTermios);
        kill(getpid(), signalNumber);  // stops here until continued
        tcgetattr(m_tty, &g_savedTermios);
        m_active = SwitchEchoOff();
        for (int i = 0; i < kStopCount; ++i) {
            sigaction(kStopSignals[i], &ours[i], nullptr);
        }
    }

private:
    bool SwitchEchoOff() {
        struct termios quiet = g_savedTermios;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ICANON;
        return tcsetattr(m_tty, TCSAFLUSH, &quiet) == 0;
    }

    int m_tty;
    bool m_active = false;
    struct sigaction m_previousEnding[kEndingCount] {};
    struct sigaction m_previousStop[kStopCount] {};
};

}  // namespace

SecretLine ReadSecretLine(const char* prompt, std::string& line, std::string& error) {
    line.clear();
    const int tty = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) {
        error = "no terminal to ask for the password on; use --password-file";
        return SecretLine::kUnavailable;
    }
    SecretLine outcome = SecretLine::kRead;
    {
        EchoOff echoOff(tty);
        const bool prompted = echoOff.Active();
        if (prompted) {
            WriteText(tty, prompt);
        }
        for (;;) {
            if (!echoOff.Active()) {
                error = "cannot switch off echo on the terminal; use --password-file";
                outcome = SecretLine::kUnavailable;
                break;
            }
            if (g_stopSignal != 0) {
                const int signalNumber = g_stopSignal;
                g_stopSignal = 0;
                echoOff.StopAndResume(signalNumber);
                line.clear();  // the terminal dropped what was typed
                WriteText(tty, std::string("\n") + prompt);
                continue;
            }
            char c;
            const ssize_t got = read(tty, &c, 1);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                error = std::string("cannot read from the terminal: ") + std::strerror(errno);
                outcome = SecretLine::kUnavailable;
                break;
            }
            if (got == 0) {
                outcome = SecretLine::kCancelled;  // Ctrl-D: the input ended
                break;
            }
            if (c == '\n') {
                break;
            }
            if (line.size() < kLongestLine) {
                line.push_back(c);
            }
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (prompted) {
            WriteText(tty, "\n");  // the Enter key was not echoed
        }
    }
    close(tty);
    return outcome;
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
