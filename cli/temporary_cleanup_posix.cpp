#include "temporary_cleanup_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {

char g_name[64];
int g_folder = -1;
volatile sig_atomic_t g_armed = 0;
struct sigaction g_previous[NSIG];
bool g_installed[NSIG];

// Signals whose default action is not to end the process, and those that
// cannot be caught. SIGXFSZ is ignored while a file is written, so that a
// write past the size limit fails and is reported like a full disk.
bool LeavesProcessRunning(int signalNumber) {
    switch (signalNumber) {
        case SIGKILL:
        case SIGSTOP:
        case SIGCHLD:
        case SIGCONT:
        case SIGTSTP:
        case SIGTTIN:
        case SIGTTOU:
        case SIGURG:
        case SIGWINCH:
        case SIGXFSZ:
            return true;
        default:
            return false;
    }
}

void RemoveTemporaryAndEnd(int signalNumber) {
    if (g_armed) {
        unlinkat(g_folder, g_name, 0);
        g_armed = 0;
    }
    // SA_RESETHAND has put the default action back; the signal is delivered
    // again, with it, as soon as this handler returns.
    raise(signalNumber);
}

}  // namespace

SignalsHeldBack::SignalsHeldBack() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &m_previous);
}

SignalsHeldBack::~SignalsHeldBack() { sigprocmask(SIG_SETMASK, &m_previous, nullptr); }

void TemporaryCleanup::Arm(int folder, const std::string& name) {
    if (name.size() >= sizeof g_name) {
        return;
    }
    std::memcpy(g_name, name.c_str(), name.size() + 1);
    g_folder = folder;
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        g_installed[signalNumber] = false;
        struct sigaction current;
        if (LeavesProcessRunning(signalNumber) || sigaction(signalNumber, nullptr, &current) != 0 ||
            current.sa_handler != SIG_DFL) {
            continue;  // ignored or handled elsewhere: left as it is
        }
        struct sigaction action {};
        action.sa_handler = RemoveTemporaryAndEnd;
        action.sa_flags = SA_RESETHAND;
        sigfillset(&action.sa_mask);
        g_installed[signalNumber] =
            sigaction(signalNumber, &action, &g_previous[signalNumber]) == 0;
    }
    g_armed = 1;
}

void TemporaryCleanup::Disarm() {
    g_armed = 0;
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        if (g_installed[signalNumber]) {
            sigaction(signalNumber, &g_previous[signalNumber], nullptr);
            g_installed[signalNumber] = false;
        }
    }
}
