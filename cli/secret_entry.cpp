#include "secret_entry.h"

#include "command_inputs.h"
#include "command_support.h"
#include "exit_codes.h"
#include "terminal.h"

namespace {

// One secret typed on the terminal after `prompt`. kExitOk, or the status
// to end with (reported).
int ReadTypedSecret(const SecretPrompt& words, const char* prompt, std::string& secret) {
    std::string error;
    const SecretLine got = ReadSecretLine(prompt, secret, error);
    if (got == SecretLine::kCancelled) {
        PrintError(words.cancelled);
        return words.cancelledStatus;
    }
    if (got == SecretLine::kUnavailable) {
        PrintError(error);
        return kExitUsage;
    }
    return kExitOk;
}

// Reads one new secret on the terminal, typed twice. kExitOk with `refusal`
// set when the tries ran out on a refused secret.
int AskNewSecret(const SecretPrompt& words, const char* confirmPrompt, NewSecretRule rule,
                 std::string& secret, const char*& refusal) {
    std::string confirm;
    for (int attempt = 1; attempt <= kTerminalPasswordTries; ++attempt) {
        int status = ReadTypedSecret(words, words.prompt, secret);
        if (status == kExitOk) {
            status = ReadTypedSecret(words, confirmPrompt, confirm);
        }
        if (status != kExitOk) {
            return status;
        }
        refusal = rule(secret, confirm);
        WipeSecret(confirm);
        if (refusal == nullptr) {
            break;
        }
        if (attempt < kTerminalPasswordTries) {
            ShowTerminalLine(refusal);
        }
    }
    return kExitOk;
}

}  // namespace

int ObtainNewSecret(const ParsedCommand& command, const SecretPrompt& words,
                    const char* confirmPrompt, NewSecretRule rule, std::string& secret) {
    const char* refusal = nullptr;
    const int status = command.hasPasswordFile
                           ? ReadPasswordFile(command.passwordFile, secret)
                           : AskNewSecret(words, confirmPrompt, rule, secret, refusal);
    if (status != kExitOk) {
        return status;
    }
    if (command.hasPasswordFile) {
        refusal = rule(secret, secret);
    }
    if (refusal != nullptr) {
        PrintError(refusal);
        return kExitPasswordRefused;
    }
    return kExitOk;
}

int TrySecrets(const ParsedCommand& command, const SecretPrompt& words,
               const std::string& retryLine, int wrongStatus, const std::string& wrongLine,
               const std::function<int(const std::string& secret)>& tryOne) {
    std::string secret;
    const int tries = command.hasPasswordFile ? 1 : kTerminalPasswordTries;
    int status = wrongStatus;
    for (int attempt = 1; attempt <= tries; ++attempt) {
        status = command.hasPasswordFile ? ReadPasswordFile(command.passwordFile, secret)
                                         : ReadTypedSecret(words, words.prompt, secret);
        if (status != kExitOk) {
            WipeSecret(secret);
            return status;
        }
        status = tryOne(secret);
        WipeSecret(secret);
        if (status != wrongStatus) {
            return status;
        }
        if (attempt < tries) {
            ShowTerminalLine(retryLine);
        }
    }
    PrintError(wrongLine);
    return wrongStatus;
}
