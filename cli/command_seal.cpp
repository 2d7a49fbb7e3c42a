// morvane-cli seal: encrypts a message under a key derived from the whole
// pass phrase and spreads it over the picture's samples (the sealed format,
// docs/sealed-format.md); writes the result whole to the output file, in the
// input's format (a bitmap or a PNG). The picture is read whole: its samples
// all over it may carry a bit.
#include <string>
#include <vector>

#include "command_inputs.h"
#include "command_support.h"
#include "commands.h"
#include "exit_codes.h"
#include "file_io.h"
#include "file_replacement.h"
#include "pass_phrase_rules.h"
#include "platform_crypto.h"
#include "sealed_command_support.h"
#include "sealed_message.h"
#include "sealed_picture.h"
#include "terminal.h"

namespace {

// Reads one new pass phrase on the terminal, typed twice. kExitOk with
// `refusal` set when the tries ran out on a refused pass phrase.
int AskNewPassPhrase(std::string& passPhrase, const char*& refusal) {
    std::string confirm;
    for (int attempt = 1; attempt <= kTerminalPasswordTries; ++attempt) {
        std::string error;
        SecretLine got = ReadSecretLine("Pass phrase: ", passPhrase, error);
        if (got == SecretLine::kRead) {
            got = ReadSecretLine("Confirm pass phrase: ", confirm, error);
        }
        if (got == SecretLine::kCancelled) {
            PrintError("no pass phrase given (the input ended); nothing was written");
            return kExitPasswordRefused;
        }
        if (got == SecretLine::kUnavailable) {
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
    return kExitOk;
}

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
        const int status = AskNewPassPhrase(passPhrase, refusal);
        if (status != kExitOk) {
            return status;
        }
    }
    if (refusal != nullptr) {
        PrintError(refusal);
        return kExitPasswordRefused;
    }
    return kExitOk;
}

// Writes the sealed picture into a new file and puts it in place.
int WriteSealedImage(const ParsedCommand& command, const ReplacementTarget& target,
                     OpenedFile& image, const std::vector<unsigned char>& sealed) {
    Replacement replacement(target);
    std::string error;
    if (!replacement.Begin(error) ||
        !WriteAllAt(replacement.File(), 0, sealed.data(), sealed.size(), error)) {
        PrintError(command.outPath + ": " + error + " (nothing was written)");
        return kExitFileError;
    }
    // Closed first: Windows does not replace a file that is still open, and
    // OUT may be IN itself.
    image.Close();
    if (!replacement.Commit(error)) {
        PrintError(command.outPath + ": " + error + " (nothing was written)");
        return kExitFileError;
    }
    return kExitOk;
}

}  // namespace

int RunSeal(const ParsedCommand& command) {
    if (command.hasMessage && command.message.empty()) {
        PrintError("the message is empty; there is nothing to seal");
        return kExitUsage;
    }
    OpenedFile image;
    int32_t length = 0;
    std::vector<unsigned char> head;
    int status = OpenImageWithHead(command.imagePath, image, length, head);
    if (status != kExitOk) {
        return status;
    }
    // The output and the picture are judged before a pass phrase is asked
    // for or a message read.
    const std::string mismatch = OutputFormatMismatch(command.outPath, FormatOfImage(head));
    if (!mismatch.empty()) {
        PrintError(mismatch);
        return kExitUsage;
    }
    ReplacementTarget target;
    std::string error;
    if (!CheckReplacementTarget(command.outPath, target, error)) {
        PrintError(command.outPath + ": " + error + " (nothing was written)");
        return kExitFileError;
    }
    SealedPicture picture;
    status = picture.Open(command.imagePath, image, length, head, true, " (nothing was written)");
    if (status != kExitOk) {
        return status;
    }
    const uint64_t largest = SealedCapacityOf(picture.SampleCount()).largest;

    std::string message;
    std::vector<std::string> warnings;
    bool tooLong = false;
    status = LoadMessage(command, static_cast<size_t>(largest), message, tooLong, warnings);
    if (status != kExitOk) {
        return status;
    }
    if (tooLong) {
        PrintError(command.imagePath +
                   ": the picture is too small for this message (it seals at most " +
                   std::to_string(largest) + " bytes)");
        return kExitImageTooSmall;
    }
    if (message.empty()) {
        PrintError("the message is empty; there is nothing to seal");
        return kExitUsage;
    }

    std::string passPhrase;
    status = ObtainNewPassPhrase(command, passPhrase);
    if (status != kExitOk) {
        WipeSecret(passPhrase);
        return status;
    }
    status = picture.ReadWhole(command.imagePath, image, length);
    if (status != kExitOk) {
        WipeSecret(passPhrase);
        return status;
    }
    const SealStatus sealed = picture.Seal(
        message, passPhrase, SealServices{PlatformCrypto(), PlatformRandom(), SealProgress()});
    WipeSecret(passPhrase);
    const size_t messageLength = message.size();
    WipeSecret(message);
    if (sealed != SealStatus::kSealed) {
        // The picture and the message were judged above; what is left is
        // the platform, or a file that changed while it was read.
        PrintError(command.imagePath +
                   (sealed == SealStatus::kPlatformFailure
                        ? ": the system's cryptography failed"
                        : ": the picture changed while it was read") +
                   " (nothing was written)");
        return kExitFileError;
    }
    const std::vector<unsigned char>* encoded = picture.Encode(command.imagePath);
    if (encoded == nullptr) {
        return kExitFileError;
    }
    status = WriteSealedImage(command, target, image, *encoded);
    if (status != kExitOk) {
        return status;
    }
    for (const std::string& warning : warnings) {
        PrintWarning(warning);
    }
    // The file is in place: a confirmation that cannot be shown does not
    // make the command fail.
    const std::string done = "Sealed a message of " + std::to_string(messageLength) + " bytes in " +
                             command.outPath + ".\n";
    if (!WriteStandardOutput(done, error)) {
        PrintWarning("the message was sealed in " + command.outPath + ", but " + error);
    }
    return kExitOk;
}
