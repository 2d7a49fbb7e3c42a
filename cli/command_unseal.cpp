// morvane-cli unseal: opens a sealed message with its pass phrase and prints
// it on standard output. A picture without a sealed message and a wrong pass
// phrase look the same to it, by design.
#include <string>
#include <vector>

#include "command_support.h"
#include "commands.h"
#include "exit_codes.h"
#include "file_io.h"
#include "platform_crypto.h"
#include "sealed_command_support.h"
#include "sealed_message.h"
#include "terminal.h"

namespace {

const char kNothingOpens[] = "no sealed message opens with this pass phrase";

int Unseal(const std::vector<unsigned char>& image, const std::string& passPhrase,
           std::string& message) {
    CarrierVerdict verdict;
    switch (UnsealMessageFromBitmap(image.data(), image.size(), passPhrase, PlatformCrypto(),
                                    SealProgress(), message, verdict)) {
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

}  // namespace

int RunUnseal(const ParsedCommand& command) {
    std::vector<unsigned char> image;
    int status = LoadImageFile(command.imagePath, image);
    if (status != kExitOk) {
        return status;
    }
    const CarrierInspection carrier = InspectCarrier(image.data(), image.size());
    if (SealingVerdict(carrier) != CarrierVerdict::kSafe) {
        PrintError(command.imagePath + ": " + SealedCarrierRefusal(carrier));
        return kExitWouldDamage;
    }

    // From a file there is one try; on the terminal a few.
    std::string passPhrase, message;
    const int tries = command.hasPasswordFile ? 1 : kTerminalPasswordTries;
    for (int attempt = 1; attempt <= tries; ++attempt) {
        if (command.hasPasswordFile) {
            status = ReadPasswordFile(command.passwordFile, passPhrase);
            if (status != kExitOk) {
                return status;
            }
        } else {
            std::string error;
            if (!ReadSecretLine("Pass phrase: ", passPhrase, error)) {
                PrintError(error);
                return kExitUsage;
            }
        }
        status = Unseal(image, passPhrase, message);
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
        PrintError(command.imagePath + ": the system's cryptography failed");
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
