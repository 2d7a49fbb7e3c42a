// morvane-cli hide: curtains a message and the password token into an
// image and writes the result whole to the output file.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "command_support.h"
#include "commands.h"
#include "core_messages.h"
#include "exit_codes.h"
#include "file_io.h"
#include "image_layout.h"
#include "password_rules.h"
#include "terminal.h"

namespace {

// The core refuses an empty message with this text; the tool uses the same
// words so that both say the same.
const char kNoTextToCurtain[] = "There is no text to curtain";

bool IsOnlyWhiteSpace(const std::string& text) {
    for (const char c : text) {
        if (c != ' ' && (c < '\t' || c > '\r')) {
            return false;
        }
    }
    return true;
}

// A new password that the rules accept: from the file (its one line serves
// as its own confirmation) or typed twice on the terminal.
int ObtainNewPassword(const ParsedCommand& command, std::string& password) {
    std::string confirm;
    const char* refusal = nullptr;
    if (command.hasPasswordFile) {
        const int status = ReadPasswordFile(command.passwordFile, password);
        if (status != kExitOk) {
            return status;
        }
        refusal = CheckNewPassword(password, password);
    } else {
        for (int attempt = 1; attempt <= kTerminalPasswordTries; ++attempt) {
            std::string error;
            if (!ReadSecretLine("Password: ", password, error) ||
                !ReadSecretLine("Confirm password: ", confirm, error)) {
                PrintError(error);
                return kExitUsage;
            }
            refusal = CheckNewPassword(password, confirm);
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
    if (password.find('\0') != std::string::npos) {
        // The stored token would end at the zero byte, and no password
        // could ever open the image again.
        PrintError("the password must not contain a zero byte");
        return kExitPasswordRefused;
    }
    return kExitOk;
}

}  // namespace

int RunHide(const ParsedCommand& command) {
    std::string message;
    int status = LoadMessage(command, message);
    if (status != kExitOk) {
        return status;
    }
    if (message.empty()) {
        PrintError(std::string(kNoTextToCurtain) + " (the message is empty)");
        return kExitUsage;
    }
    if (IsOnlyWhiteSpace(message)) {
        // Trailing blanks and line breaks are dropped when a message is read
        // back, so this message would be revealed as nothing at all.
        PrintError(std::string(kNoTextToCurtain) +
                   " (the message holds only blanks and line breaks, which do not come back)");
        return kExitUsage;
    }

    std::vector<unsigned char> image;
    status = LoadImageFile(command.imagePath, image);
    if (status != kExitOk) {
        return status;
    }
    const int32_t length = ImageLength(image);
    const int32_t capacity = MessageCapacity(length);
    if (message.size() > static_cast<size_t>(capacity)) {
        PrintError(command.imagePath + ": Image is very small. (a message of " +
                   std::to_string(message.size()) + " bytes needs " +
                   std::to_string(SmallestImageForMessage(message.size())) +
                   " bytes, the image has " + std::to_string(length) + " and fits at most " +
                   std::to_string(capacity) + ")");
        return kExitImageTooSmall;
    }

    std::string password;
    status = ObtainNewPassword(command, password);
    if (status != kExitOk) {
        WipeSecret(password);
        return status;
    }
    std::string token = MakePasswordToken(password);
    WipeSecret(password);

    HeldCoreMessages coreMessages;
    const size_t messageLength = message.size();
    // The message is handed over, not copied: a long one is held once.
    const bool hidden = HideMessage(image.data(), length, token, std::move(message));
    WipeSecret(token);
    if (!hidden) {
        const std::string coreText = coreMessages.Take();
        PrintError(command.imagePath + ": " +
                   (coreText.empty() ? std::string("the message cannot be hidden") : coreText) +
                   " (nothing was written)");
        return kExitImageTooSmall;
    }

    std::string error;
    if (!ReplaceFileWhole(command.outPath, image.data(), image.size(), error)) {
        PrintError(command.outPath + ": " + error + " (nothing was written)");
        return kExitFileError;
    }
    const std::string done = "Hid a message of " + std::to_string(messageLength) + " bytes in " +
                             command.outPath + ".\n";
    return WriteStandardOutput(done, error) ? kExitOk : kExitFileError;
}
