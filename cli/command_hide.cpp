// morvane-cli hide: curtains a message and the password token into an
// image and writes the result whole to the output file.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "carrier_inspection.h"
#include "carrier_report.h"
#include "command_support.h"
#include "commands.h"
#include "core_messages.h"
#include "exit_codes.h"
#include "file_io.h"
#include "image_layout.h"
#include "password_rules.h"
#include "plain_bitmap.h"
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

// Makes sure that hiding a message of `messageLength` bytes in `image` damages
// no picture, unless --force says to hide into it as it is. With
// --plain-header, a bitmap whose long header hiding would change is
// replaced by its plain copy (`converted`). kExitOk, or kExitWouldDamage
// after one line that names the file, the damage and the way out.
int CheckCarrier(const ParsedCommand& command, size_t messageLength,
                 std::vector<unsigned char>& image, bool& converted) {
    converted = false;
    if (command.force) {
        return kExitOk;
    }
    CarrierInspection inspection = InspectCarrier(image.data(), image.size());
    CarrierVerdict verdict = HidingVerdict(inspection, messageLength);
    if (verdict == CarrierVerdict::kHeaderWouldChange && command.plainHeader) {
        std::vector<unsigned char> plain;
        const PlainBitmapResult result = MakePlainBitmap(image.data(), image.size(), plain);
        if (result != PlainBitmapResult::kConverted) {
            PrintError(
                command.imagePath + ": " + DamageText(inspection, messageLength) +
                ", and --plain-header cannot copy it exactly: " + PlainBitmapRefusalText(result) +
                "; --force hides into the file as it is (nothing was written)");
            return kExitWouldDamage;
        }
        image.swap(plain);
        converted = true;
        inspection = InspectCarrier(image.data(), image.size());
        verdict = HidingVerdict(inspection, messageLength);
    }
    if (verdict == CarrierVerdict::kSafe || verdict == CarrierVerdict::kUnknown) {
        return kExitOk;
    }
    const PlainBitmapResult plainCopy =
        converted ? PlainBitmapResult::kConverted : CheckPlainBitmap(image.data(), image.size());
    PrintError(command.imagePath + ": " + DamageText(inspection, messageLength) + "; " +
               WayOutText(inspection, messageLength, plainCopy) + " (nothing was written)");
    return kExitWouldDamage;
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
    std::vector<std::string> warnings;
    int status = LoadMessage(command, message, warnings);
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
    bool converted = false;
    status = CheckCarrier(command, message.size(), image, converted);
    if (status != kExitOk) {
        return status;
    }
    const int32_t length = ImageLength(image);
    const int32_t capacity = MessageCapacity(length);
    if (message.size() > static_cast<size_t>(capacity)) {
        PrintError(command.imagePath + ": Image is very small. (a message of " +
                   std::to_string(message.size()) + " bytes needs " +
                   std::to_string(SmallestImageForMessage(message.size())) + " bytes, the " +
                   (converted ? "plain copy" : "image") + " has " + std::to_string(length) +
                   " and fits at most " + std::to_string(capacity) + ")");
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
    for (const std::string& warning : warnings) {
        PrintWarning(warning);
    }
    const std::string done = "Hid a message of " + std::to_string(messageLength) + " bytes in " +
                             command.outPath +
                             (converted ? " (a copy with a plain 40-byte header)" : "") + ".\n";
    return WriteStandardOutput(done, error) ? kExitOk : kExitFileError;
}
