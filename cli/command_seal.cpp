// morvane-cli seal: encrypts a message under a key derived from the whole
// pass phrase and spreads it over the picture's samples (the sealed format,
// docs/sealed-format.md); writes the result whole to the output file.
#include <string>
#include <vector>

#include "command_support.h"
#include "commands.h"
#include "exit_codes.h"
#include "file_io.h"
#include "pass_phrase_rules.h"
#include "platform_crypto.h"
#include "sealed_command_support.h"
#include "sealed_message.h"
#include "terminal.h"

namespace {

// A new pass phrase that the rules accept: from the file (its one line
// serves as its own confirmation) or typed twice on the terminal.
int ObtainNewPassPhrase(const ParsedCommand& command, std::string& passPhrase) {
    const char* refusal = nullptr;
    if (command.hasPasswordFile) {
        const int status = ReadPasswordFile(command.passwordFile, passPhrase);
        if (status != kExitOk) {
            return status;
        }
        refusal = CheckNewPassPhrase(passPhrase, passPhrase);
    } else {
        std::string confirm;
        for (int attempt = 1; attempt <= kTerminalPasswordTries; ++attempt) {
            std::string error;
            if (!ReadSecretLine("Pass phrase: ", passPhrase, error) ||
                !ReadSecretLine("Confirm pass phrase: ", confirm, error)) {
                PrintError(error);
                return kExitUsage;
            }
            refusal = CheckNewPassPhrase(passPhrase, confirm);
            WipeSecret(confirm);
            if (refusal == nullptr) {
                break;
            }
            if (attempt < kTerminalPasswordTries) {
                ShowTerminalLine(refusal);
            }
        }
    }
    if (refusal != nullptr) {
        PrintError(refusal);
        return kExitPasswordRefused;
    }
    return kExitOk;
}

}  // namespace

int RunSeal(const ParsedCommand& command) {
    std::string message;
    std::vector<std::string> warnings;
    int status = LoadMessage(command, message, warnings);
    if (status != kExitOk) {
        return status;
    }
    if (message.empty()) {
        PrintError("the message is empty; there is nothing to seal");
        return kExitUsage;
    }
    std::vector<unsigned char> image;
    status = LoadImageFile(command.imagePath, image);
    if (status != kExitOk) {
        return status;
    }
    // The picture is judged before the pass phrase is asked for.
    const CarrierInspection carrier = InspectCarrier(image.data(), image.size());
    if (SealingVerdict(carrier) != CarrierVerdict::kSafe) {
        PrintError(command.imagePath + ": " + SealedCarrierRefusal(carrier) +
                   " (nothing was written)");
        return kExitWouldDamage;
    }
    const uint64_t largest = SealedCapacityOf(3 * carrier.rows.width * carrier.rows.height).largest;
    if (message.size() > largest) {
        PrintError(command.imagePath +
                   ": the picture is too small for this message (a message of " +
                   std::to_string(message.size()) + " bytes; it seals at most " +
                   std::to_string(largest) + ")");
        return kExitImageTooSmall;
    }

    std::string passPhrase;
    status = ObtainNewPassPhrase(command, passPhrase);
    if (status != kExitOk) {
        WipeSecret(passPhrase);
        return status;
    }
    CarrierVerdict ignored;
    const SealStatus sealed = SealMessageInBitmap(
        image.data(), image.size(), message, passPhrase,
        SealServices{PlatformCrypto(), PlatformRandom(), SealProgress()}, ignored);
    WipeSecret(passPhrase);
    const size_t messageLength = message.size();
    WipeSecret(message);
    if (sealed != SealStatus::kSealed) {
        // Every refusal was made above; what is left is the platform.
        PrintError(command.imagePath + ": the system's cryptography failed (nothing was written)");
        return kExitFileError;
    }

    std::string error;
    if (!ReplaceFileWhole(command.outPath, image.data(), image.size(), error)) {
        PrintError(command.outPath + ": " + error + " (nothing was written)");
        return kExitFileError;
    }
    for (const std::string& warning : warnings) {
        PrintWarning(warning);
    }
    const std::string done = "Sealed a message of " + std::to_string(messageLength) + " bytes in " +
                             command.outPath + ".\n";
    return WriteStandardOutput(done, error) ? kExitOk : kExitFileError;
}
