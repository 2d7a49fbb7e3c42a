// morvane-cli unseal: opens a sealed message with its pass phrase and prints
// it on standard output. A picture without a sealed message and a wrong pass
// phrase look the same to it, by design. The picture (a bitmap or a PNG) is
// read whole.
#include <string>
#include <vector>

#include "command_inputs.h"
#include "command_support.h"
#include "commands.h"
#include "exit_codes.h"
#include "file_io.h"
#include "platform_crypto.h"
#include "sealed_command_support.h"
#include "sealed_message.h"
#include "sealed_picture.h"
#include "terminal.h"

namespace {

const char kNothingOpens[] = "no sealed message opens with this pass phrase";

int Unseal(SealedPicture& picture, const std::string& passPhrase, std::string& message) {
    switch (picture.Unseal(passPhrase, PlatformCrypto(), message)) {
        case UnsealStatus::kOpened:
            return kExitOk;
        case UnsealStatus::kNothingOpens:
            return kExitNoMessage;
        case UnsealStatus::kNotACarrier:
            return kExitWouldDamage;
        case UnsealStatus::kPlatformFailure:
            break;
    }
    return kExitFileError;
}

// One pass phrase: from the file, or typed on the terminal. kExitOk, or
// the status to end with (reported).
int NextPassPhrase(const ParsedCommand& command, std::string& passPhrase) {
    if (command.hasPasswordFile) {
        return ReadPasswordFile(command.passwordFile, passPhrase);
    }
    std::string error;
    const SecretLine got = ReadSecretLine("Pass phrase: ", passPhrase, error);
    if (got == SecretLine::kCancelled) {
        PrintError("no pass phrase given (the input ended); the message stays sealed");
        return kExitNoMessage;
    }
    if (got == SecretLine::kUnavailable) {
        PrintError(error);
        return kExitUsage;
    }
    return kExitOk;
}

}  // namespace

int RunUnseal(const ParsedCommand& command) {
    OpenedFile image;
    int32_t length = 0;
    std::vector<unsigned char> head;
    int status = OpenImageWithHead(command.imagePath, image, length, head);
    if (status != kExitOk) {
        return status;
    }
    SealedPicture picture;
    status = picture.Open(command.imagePath, image, length, head, false, "");
    if (status == kExitOk) {
        status = picture.ReadWhole(command.imagePath, image, length);
    }
    if (status != kExitOk) {
        return status;
    }

    // From a file there is one try; on the terminal a few.
    std::string passPhrase, message;
    const int tries = command.hasPasswordFile ? 1 : kTerminalPasswordTries;
    for (int attempt = 1; attempt <= tries; ++attempt) {
        status = NextPassPhrase(command, passPhrase);
        if (status != kExitOk) {
            return status;
        }
        status = Unseal(picture, passPhrase, message);
        WipeSecret(passPhrase);
        if (status != kExitNoMessage) {
            break;
        }
        if (attempt < tries) {
            ShowTerminalLine(kNothingOpens);
        }
    }
    if (status == kExitNoMessage) {
        PrintError(command.imagePath + ": " + kNothingOpens);
        return status;
    }
    if (status != kExitOk) {
        PrintError(command.imagePath + (status == kExitWouldDamage
                                            ? ": the picture changed while it was read"
                                            : ": the system's cryptography failed"));
        return kExitFileError;
    }
    std::string error;
    // Two writes rather than one concatenation: the message can be megabytes.
    if (!WriteStandardOutput(message, error) || !WriteStandardOutput(kPlatformLineBreak, error)) {
        PrintError(error);
        return kExitFileError;
    }
    return kExitOk;
}
