// morvane-cli hide: curtains a message and the password token into an
// image and writes the result whole to the output file. The image is not
// held: it is copied to the new file (in the kernel where it can be), and
// only its first bytes, up to the end of the records, are read, changed and
// written; memory follows the message, not the image. Only a plain copy of
// a bitmap (--plain-header) is made in memory, whole.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "carrier_inspection.h"
#include "carrier_report.h"
#include "command_inputs.h"
#include "command_support.h"
#include "commands.h"
#include "core_messages.h"
#include "exit_codes.h"
#include "file_io.h"
#include "image_layout.h"
#include "output_image.h"
#include "password_rules.h"
#include "plain_bitmap.h"
#include "secret_entry.h"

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

// kExitOk, or kExitUsage after a line saying why the message cannot be
// hidden.
int CheckMessageText(const std::string& message) {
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
    return kExitOk;
}

// `cutShort`: the message file was read only as far as the image could
// hold, so the message's full length is not known.
int ReportTooLong(const ParsedCommand& command, const std::string& message, bool cutShort,
                  int32_t length, bool converted) {
    const int32_t capacity = MessageCapacity(length);
    const std::string image = converted ? "plain copy" : "image";
    const std::string sizes =
        cutShort
            ? "the message in " +
                  (command.messageFile == kStdinName ? "standard input" : command.messageFile) +
                  " is longer than the " + std::to_string(capacity) + " bytes that the " + image +
                  " of " + std::to_string(length) + " bytes fits"
            : "a message of " + std::to_string(message.size()) + " bytes needs " +
                  std::to_string(SmallestImageForMessage(message.size())) + " bytes, the " + image +
                  " has " + std::to_string(length) + " and fits at most " +
                  std::to_string(capacity);
    PrintError(command.imagePath + ": Image is very small. (" + sizes + ")");
    return kExitImageTooSmall;
}

// Makes sure that hiding a message of `messageLength` bytes in the image
// damages no picture, unless --force says to hide into it as it is. The
// image's first bytes (`head`) tell what it is; only a bitmap whose long
// header hiding would change is read whole: to tell whether a plain copy
// can be made, and with --plain-header to make it (`plain`, `converted`).
// kExitOk, or kExitWouldDamage after one line that names the file, the
// damage and the way out (kExitFileError when the image cannot be read).
int CheckCarrier(const ParsedCommand& command, size_t messageLength, OpenedFile& image,
                 int32_t length, const std::vector<unsigned char>& head,
                 std::vector<unsigned char>& plain, bool& converted) {
    converted = false;
    if (command.force) {
        return kExitOk;
    }
    CarrierInspection inspection =
        InspectCarrier(head.data(), head.size(), static_cast<size_t>(length));
    CarrierVerdict verdict = HidingVerdict(inspection, messageLength);
    if (verdict == CarrierVerdict::kSafe || verdict == CarrierVerdict::kUnknown) {
        return kExitOk;
    }
    PlainBitmapResult plainCopy = PlainBitmapResult::kNotABitmap;  // told only for a long header
    if (verdict == CarrierVerdict::kHeaderWouldChange) {
        std::vector<unsigned char> whole;
        const int status =
            ReadImageHead(command.imagePath, image, static_cast<size_t>(length), whole);
        if (status != kExitOk) {
            return status;
        }
        if (!command.plainHeader) {
            plainCopy = CheckPlainBitmap(whole.data(), whole.size());
        } else {
            const PlainBitmapResult result = MakePlainBitmap(whole.data(), whole.size(), plain);
            if (result != PlainBitmapResult::kConverted) {
                PrintError(command.imagePath + ": " + DamageText(inspection, messageLength) +
                           ", and --plain-header cannot copy it exactly: " +
                           PlainBitmapRefusalText(result) +
                           "; --force hides into the file as it is (nothing was written)");
                return kExitWouldDamage;
            }
            converted = true;
            plainCopy = result;
            inspection = InspectCarrier(plain.data(), plain.size());
            verdict = HidingVerdict(inspection, messageLength);
            if (verdict == CarrierVerdict::kSafe || verdict == CarrierVerdict::kUnknown) {
                return kExitOk;
            }
        }
    }
    PrintError(command.imagePath + ": " + DamageText(inspection, messageLength) + "; " +
               WayOutText(inspection, messageLength, plainCopy) + " (nothing was written)");
    return kExitWouldDamage;
}

// A new password that the rules accept (secret_entry.h), which the stored
// token can hold.
int ObtainNewPassword(const ParsedCommand& command, std::string& password) {
    const SecretPrompt words = {
        "Password: ", "no password given (the input ended); nothing was written",
        kExitPasswordRefused};
    const int status =
        ObtainNewSecret(command, words, "Confirm password: ", CheckNewPassword, password);
    if (status != kExitOk) {
        return status;
    }
    if (password.find('\0') != std::string::npos) {
        // The stored token would end at the zero byte, and no password
        // could ever open the image again.
        PrintError("the password must not contain a zero byte");
        return kExitPasswordRefused;
    }
    return kExitOk;
}

// The records into `bytes`, the first `held` bytes of an image of `length`
// bytes. kExitOk, or kExitImageTooSmall after the core's words.
int HideRecords(const ParsedCommand& command, unsigned char* bytes, size_t held, int32_t length,
                const std::string& token, std::string&& message) {
    HeldCoreMessages coreMessages;
    // The message is handed over, not copied: a long one is held once.
    if (HideMessage(bytes, static_cast<int32_t>(held), length, token, std::move(message))) {
        return kExitOk;
    }
    const std::string coreText = coreMessages.Take();
    PrintError(command.imagePath + ": " +
               (coreText.empty() ? std::string("the message cannot be hidden") : coreText) +
               " (nothing was written)");
    return kExitImageTooSmall;
}

// Writes the image with the records into the new file and puts it in
// place: the plain copy when there is one, else the image's first bytes
// changed and the rest copied as it is. kExitOk, kExitImageTooSmall (the
// core refused) or kExitFileError.
int WriteHiddenImage(const ParsedCommand& command, const ReplacementTarget& target,
                     OpenedFile& image, int32_t length, std::vector<unsigned char>& plain,
                     const std::string& token, std::string&& message) {
    const bool whole = !plain.empty();
    std::vector<unsigned char> head;
    const size_t headLength =
        whole ? plain.size() : static_cast<size_t>(HiddenRecordsEnd(message.size()));
    int status = whole ? kExitOk : ReadImageHead(command.imagePath, image, headLength, head);
    std::vector<unsigned char>& changed = whole ? plain : head;
    if (status == kExitOk) {
        status =
            HideRecords(command, changed.data(), headLength, length, token, std::move(message));
    }
    if (status != kExitOk) {
        return status;
    }

    const CopiedRest rest = {headLength, static_cast<uint64_t>(length) - headLength};
    return WriteOutputImage(command.imagePath, command.outPath, target, image, changed,
                            whole ? nullptr : &rest);
}

}  // namespace

int RunHide(const ParsedCommand& command) {
    if (command.hasMessage) {
        const int status = CheckMessageText(command.message);
        if (status != kExitOk) {
            return status;
        }
    }
    OpenedFile image;
    int32_t length = 0;
    std::vector<unsigned char> head;
    int status = OpenImageWithHead(command.imagePath, image, length, head);
    if (status != kExitOk) {
        return status;
    }
    // Whether the output can be written is known before a password is
    // asked for or a message read.
    ReplacementTarget target;
    status = CheckOutputTarget(command.outPath, target);
    if (status != kExitOk) {
        return status;
    }

    std::string message;
    std::vector<std::string> warnings;
    bool tooLong = false;
    status = LoadMessage(command, static_cast<size_t>(MessageCapacity(length)), message, tooLong,
                         warnings);
    if (status == kExitOk && !command.hasMessage && !tooLong) {
        status = CheckMessageText(message);
    }
    if (status != kExitOk) {
        return status;
    }
    if (tooLong) {
        return ReportTooLong(command, message, !command.hasMessage, length, false);
    }
    std::vector<unsigned char> plain;
    bool converted = false;
    status = CheckCarrier(command, message.size(), image, length, head, plain, converted);
    if (status != kExitOk) {
        return status;
    }
    if (converted) {
        length = static_cast<int32_t>(plain.size());
        if (message.size() > static_cast<size_t>(MessageCapacity(length))) {
            return ReportTooLong(command, message, false, length, true);
        }
    }

    std::string password;
    status = ObtainNewPassword(command, password);
    if (status != kExitOk) {
        WipeSecret(password);
        return status;
    }
    std::string token = MakePasswordToken(password);
    WipeSecret(password);

    const size_t messageLength = message.size();
    status = WriteHiddenImage(command, target, image, length, plain, token, std::move(message));
    WipeSecret(token);
    if (status != kExitOk) {
        return status;
    }
    for (const std::string& warning : warnings) {
        PrintWarning(warning);
    }
    // The file is in place: a confirmation that cannot be shown does not
    // make the command fail.
    const std::string done = "Hid a message of " + std::to_string(messageLength) + " bytes in " +
                             command.outPath +
                             (converted ? " (a copy with a plain 40-byte header)" : "") + ".\n";
    std::string error;
    if (!WriteStandardOutput(done, error)) {
        PrintWarning("the message was hidden in " + command.outPath + ", but " + error);
    }
    return kExitOk;
}
