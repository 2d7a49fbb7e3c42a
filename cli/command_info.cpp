// morvane-cli info: what a user wants to know about an image before hiding
// or revealing. Never shows the stored token: it holds the password's first
// 8 bytes.
#include <string>
#include <vector>

#include "carrier_inspection.h"
#include "carrier_report.h"
#include "command_support.h"
#include "commands.h"
#include "core_messages.h"
#include "exit_codes.h"
#include "file_io.h"
#include "image_layout.h"
#include "plain_bitmap.h"

namespace {

std::string DescribeCapacity(int32_t length) {
    const int32_t capacity = MessageCapacity(length);
    if (capacity == 0) {
        return "0 bytes (an image needs at least " + std::to_string(kSmallestHidingImage) +
               " bytes to hold a message)";
    }
    return std::to_string(capacity) + " bytes (the longest message that fits)";
}

}  // namespace

int RunInfo(const ParsedCommand& command) {
    std::vector<unsigned char> image;
    const int status = LoadImageFile(command.imagePath, image);
    if (status != kExitOk) {
        return status;
    }
    const int32_t length = ImageLength(image);

    // "No hidden message" is an answer here, not a failure: the core's
    // message about it is not repeated.
    HeldCoreMessages coreMessages;
    const bool holdsMessage = IsWellFormedToken(ReadPasswordRecord(image.data(), length));
    coreMessages.Discard();

    // What hiding would do is told for the longest message that fits.
    const CarrierInspection carrier = InspectCarrier(image.data(), image.size());
    const int32_t capacity = MessageCapacity(length);
    const std::string hiding = DescribeVerdict(carrier, capacity > 0 ? capacity : 1,
                                               CheckPlainBitmap(image.data(), image.size()));
    const std::string report = "Image:          " + command.imagePath + "\n" +
                               "Size:           " + std::to_string(length) + " bytes\n" +
                               "Format:         " + DescribeCarrier(carrier) + "\n" +
                               "Hidden message: " + (holdsMessage ? "yes" : "no") + "\n" +
                               "Capacity:       " + DescribeCapacity(length) + "\n" +
                               "Hiding:         " + hiding + "\n";
    std::string error;
    if (!WriteStandardOutput(report, error)) {
        PrintError(error);
        return kExitFileError;
    }
    return kExitOk;
}
