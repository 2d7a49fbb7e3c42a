// morvane-cli reveal: checks the password against the stored token and
// prints the hidden message on standard output. Reads only the image's
// first bytes, then those up to the end of the message record.
#include <string>
#include <vector>

#include "command_inputs.h"
#include "command_support.h"
#include "commands.h"
#include "core_messages.h"
#include "exit_codes.h"
#include "file_io.h"
#include "image_layout.h"
#include "password_rules.h"
#include "secret_entry.h"

namespace {

std::string WithCoreText(const std::string& line, const std::string& coreText) {
    return coreText.empty() ? line : line + " (" + coreText + ")";
}

// kExitOk when the password opens the image. From a file there is one
// try; on the terminal a few, with the system's "try again" between them.
int CheckPassword(const ParsedCommand& command, const std::string& token) {
    const SecretPrompt words = {
        "Password: ", "no password given (the input ended); the message stays hidden",
        kExitWrongPassword};
    return TrySecrets(command, words, kMsgInvalidPassword, kExitWrongPassword,
                      command.imagePath + ": wrong password; the message stays hidden",
                      [&](const std::string& password) {
                          return MatchPasswordToken(password, token) ? kExitOk : kExitWrongPassword;
                      });
}

}  // namespace

int RunReveal(const ParsedCommand& command) {
    OpenedFile image;
    int32_t length = 0;
    std::vector<unsigned char> head;
    int status = OpenImageWithHead(command.imagePath, image, length, head);
    if (status != kExitOk) {
        return status;
    }
    const int32_t held = static_cast<int32_t>(head.size());

    HeldCoreMessages coreMessages;
    const std::string token = ReadPasswordRecord(head.data(), held, length);
    std::string coreText = coreMessages.Take();
    if (token.empty()) {
        PrintError(
            WithCoreText(command.imagePath + ": the image holds no hidden message", coreText));
        return kExitNoMessage;
    }
    if (!IsWellFormedToken(token)) {
        PrintError(command.imagePath +
                   ": the image holds no readable hidden message (its password record is damaged)");
        return kExitNoMessage;
    }

    status = CheckPassword(command, token);
    if (status != kExitOk) {
        return status;
    }

    // The message record may reach further than the first bytes: read up to
    // its end, and no further.
    const int64_t end = StoredMessageEnd(head.data(), held, length);
    if (end > held) {
        status = ReadImageHead(command.imagePath, image, static_cast<size_t>(end), head);
        if (status != kExitOk) {
            return status;
        }
    }
    const std::string message =
        ReadMessageRecord(head.data(), static_cast<int32_t>(head.size()), length);
    coreText = coreMessages.Take();
    if (message.empty()) {
        PrintError(WithCoreText(
            command.imagePath + ": the password is right, but the hidden message cannot be read",
            coreText));
        return kExitNoMessage;
    }
    std::string error;
    // Two writes rather than one concatenation: the message can be megabytes.
    if (!WriteStandardOutput(message, error) || !WriteStandardOutput(kPlatformLineBreak, error)) {
        PrintError(error);
        return kExitFileError;
    }
    return kExitOk;
}
