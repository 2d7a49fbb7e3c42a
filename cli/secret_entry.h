// How the commands come by a password or pass phrase: from --password-file
// or typed on the terminal, a new one typed twice, an old one with a few
// tries. The commands differ only in their words and in the rule they check.
#pragma once

#include <functional>
#include <string>

#include "command_line.h"

// The words of one command's prompt, and how it ends when the input ends
// before a secret is typed.
struct SecretPrompt {
    const char* prompt;     // "Password: "
    const char* cancelled;  // the line reported when the input ends
    int cancelledStatus;    // the status it ends with then
};

// A rule for a new secret: nullptr when `secret` and `confirm` are
// accepted, else the line that says why not.
using NewSecretRule = const char* (*)(const std::string& secret, const std::string& confirm);

// A new secret that `rule` accepts: from the password file (its one line
// serves as its own confirmation) or typed twice on the terminal, the
// second time after `confirmPrompt`, with a few tries. kExitOk, or the
// status to end with (reported).
int ObtainNewSecret(const ParsedCommand& command, const SecretPrompt& words,
                    const char* confirmPrompt, NewSecretRule rule, std::string& secret);

// Tries secrets on `tryOne` until one opens: from the password file once,
// on the terminal a few times with `retryLine` shown between them. `tryOne`
// gives kExitOk when the secret opens, `wrongStatus` when it does not (one
// more try), any other status to stop; the secret is wiped after each try.
// When the tries run out `wrongLine` is reported and `wrongStatus` given;
// otherwise the status to end with (a failure to read a secret reported).
int TrySecrets(const ParsedCommand& command, const SecretPrompt& words,
               const std::string& retryLine, int wrongStatus, const std::string& wrongLine,
               const std::function<int(const std::string& secret)>& tryOne);
