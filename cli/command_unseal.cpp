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
#include "secret_entry.h"

namespace {

const char kNothingOpens[] = "no sealed message opens with this pass phrase";

// kExitOk when `passPhrase` opens the picture, kExitNoMessage when it does
// not, or kExitFileError (reported).
int Unseal(const std::string& imagePath, SealedPicture& picture, const std::string& passPhrase,
           std::string& message) {
    switch (picture.Unseal(passPhrase, PlatformCrypto(), message)) {
        case UnsealStatus::kOpened:
            return kExitOk;
        case UnsealStatus::kNothingOpens:
            return kExitNoMessage;
        case UnsealStatus::kNotACarrier:
            PrintError(imagePath + ": the picture changed while it was read");
            return kExitFileError;
        case UnsealStatus::kPlatformFailure:
            break;
    }
    PrintError(imagePath + ": the system's cryptography failed");
    return kExitFileError;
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
    const SecretPrompt words = {
        "Pass phrase: ", "no pass phrase given (the input ended); the message stays sealed",
        kExitNoMessage};
    std::string message;
    status =
        TrySecrets(command, words, kNothingOpens, kExitNoMessage,
                   command.imagePath + ": " + kNothingOpens, [&](const std::string& passPhrase) {
                       return Unseal(command.imagePath, picture, passPhrase, message);
                   });
    if (status != kExitOk) {
        return status;
    }
    std::string error;
    // Two writes rather than one concatenation: the message can be megabytes.
    if (!WriteStandardOutput(message, error) || !WriteStandardOutput(kPlatformLineBreak, error)) {
        PrintError(error);
        return kExitFileError;
    }
    return kExitOk;
}
