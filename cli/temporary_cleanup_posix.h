// Where a file system cannot give a new file without a name (O_TMPFILE),
// the replacement's temporary file has a name; this removes it when a
// signal ends the process, so that nothing is left beside the target. Only
// SIGKILL (and a power cut) cannot be handled this way.
#pragma once

#include <signal.h>

#include <string>

// Blocks every signal that can be blocked for its lifetime: the steps it
// covers (creating and registering a temporary, renaming it) happen whole.
class SignalsHeldBack {
public:
    SignalsHeldBack();
    ~SignalsHeldBack();
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

private:
    sigset_t m_previous;
};

// The one named temporary file of the process. While armed, every signal
// whose default action ends the process (and that the process does not
// ignore) first removes the file, then ends the process as it would have.
class TemporaryCleanup {
public:
    // `folder` is an open descriptor of the file's folder; `name` is short
    // (the handler keeps it in a fixed buffer). Call with signals held back.
    static void Arm(int folder, const std::string& name);
    // Forgets the file and puts the previous signal actions back.
    static void Disarm();
};
