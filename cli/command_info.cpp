// morvane-cli info: what a user wants to know about an image before hiding
// or revealing. Never shows the stored token: it holds the password's first
// 8 bytes. Reads only the image's first bytes, whatever its size (the whole
// of a bitmap whose long header hiding would change, to tell whether a
// plain copy can be made, and of a PNG, whose chunks are checked to tell
// whether it carries a sealed message).
#include <string>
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
#include "plain_bitmap.h"
#include "png_structure.h"
#include "sealed_command_support.h"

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
    OpenedFile image;
    int32_t length = 0;
    std::vector<unsigned char> head;
    const int status = OpenImageWithHead(command.imagePath, image, length, head);
    if (status != kExitOk) {
        return status;
    }

    // "No hidden message" is an answer here, not a failure: the core's
    // message about it is not repeated.
    HeldCoreMessages coreMessages;
    const bool holdsMessage = IsWellFormedToken(
        ReadPasswordRecord(head.data(), static_cast<int32_t>(head.size()), length));
    coreMessages.Discard();

    // What hiding would do is told for the longest message that fits.
    const CarrierInspection carrier =
        InspectCarrier(head.data(), head.size(), static_cast<size_t>(length));
    const int32_t capacity = MessageCapacity(length);
    const uint64_t longest = capacity > 0 ? static_cast<uint64_t>(capacity) : 1;
    PlainBitmapResult plainCopy = PlainBitmapResult::kNotABitmap;  // told only for a long header
    if (HidingVerdict(carrier, longest) == CarrierVerdict::kHeaderWouldChange) {
        std::vector<unsigned char> whole;
        const int read =
            ReadImageHead(command.imagePath, image, static_cast<size_t>(length), whole);
        if (read != kExitOk) {
            return read;
        }
        plainCopy = CheckPlainBitmap(whole.data(), whole.size());
    }
    std::string format = DescribeCarrier(carrier);
    std::string sealed = DescribeSealedCapacity(carrier);
    if (HasPngSignature(head.data(), head.size())) {
        std::vector<unsigned char> whole;
        const int read =
            ReadImageHead(command.imagePath, image, static_cast<size_t>(length), whole);
        if (read != kExitOk) {
            return read;
        }
        PngStructure structure;
        const PngResult scan = ScanPng(whole.data(), whole.size(), structure);
        format = DescribePng(scan, structure);
        sealed = DescribePngSealedCapacity(scan, structure);
    }
    const std::string report = "Image:          " + command.imagePath + "\n" +
                               "Size:           " + std::to_string(length) + " bytes\n" +
                               "Format:         " + format + "\n" +
                               "Hidden message: " + (holdsMessage ? "yes" : "no") + "\n" +
                               "Capacity:       " + DescribeCapacity(length) + "\n" +
                               "Hiding:         " + DescribeVerdict(carrier, longest, plainCopy) +
                               "\n" + "Sealed:         " + sealed + "\n";
    std::string error;
    if (!WriteStandardOutput(report, error)) {
        PrintError(error);
        return kExitFileError;
    }
    return kExitOk;
}
