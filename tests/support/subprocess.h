// Runs a program as a user would, and captures what it says (POSIX). Every
// run is bounded by a time limit, and the child always starts a new session,
// so it never has a controlling terminal unless the test gives it one.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
    int exitCode = -1;      // -1 when the process did not exit normally
    int signalNumber = 0;   // the signal that ended it, if any
    bool timedOut = false;  // killed because it ran past the time limit
    std::string out;        // standard output
    std::string err;        // standard error
    std::string terminal;   // everything written to the pseudo-terminal
};

struct ProcessOptions {
    std::string stdinData;   // fed to standard input, which is then closed
    std::string workingDir;  // empty: the test's own
    // Gives the child a pseudo-terminal as its controlling terminal. Each
    // pair is a prompt to wait for on the terminal and the text to type
    // when it appears, in order.
    bool withTerminal = false;
    std::vector<std::pair<std::string, std::string>> conversation;
    // Limits the size of files the child may write (RLIMIT_FSIZE), as
    // `ulimit -f` does; a write beyond it raises SIGXFSZ. 0: no limit.
    long long fileSizeLimit = 0;
    // Limits the child's address space (RLIMIT_AS), so that a program that
    // tries to hold more fails to allocate. 0: no limit.
    long long memoryLimit = 0;
    // Standard output goes to this file (opened for writing) instead of
    // being captured. Empty: captured in ProcessResult::out.
    std::string stdoutFile;
    // Called once the child has started, with its process id, while its
    // output is not yet read (a hook to watch or signal it).
    std::function<void(int pid)> whileRunning;
    int timeLimitSeconds = 60;
};

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const ProcessOptions& options = ProcessOptions());

// A readable account of a run, for failure messages.
std::string Describe(const ProcessResult& result);
