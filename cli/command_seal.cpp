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
#include "output_image.h"
#include "pass_phrase_rules.h"
#include "platform_crypto.h"
#include "sealed_command_support.h"
#include "sealed_message.h"
#include "sealed_picture.h"
#include "secret_entry.h"

namespace {

const SecretPrompt kNewPassPhrase = {
    "Pass phrase: ", "no pass phrase given (the input ended); nothing was written",
    kExitPasswordRefused};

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
    status = CheckOutputTarget(command.outPath, target);
    if (status != kExitOk) {
        return status;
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
    status = ObtainNewSecret(command, kNewPassPhrase, "Confirm pass phrase: ", CheckNewPassPhrase,
                             passPhrase);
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
    status = WriteOutputImage(command.imagePath, command.outPath, target, image, *encoded, nullptr);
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
    std::string error;
    if (!WriteStandardOutput(done, error)) {
        PrintWarning("the message was sealed in " + command.outPath + ", but " + error);
    }
    return kExitOk;
}
