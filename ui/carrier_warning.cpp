#include "carrier_warning.h"

#include <initializer_list>

#include "carrier_inspection.h"
#include "plain_bitmap.h"

const char kMsgHeaderWouldChange[] =
    "Hiding a message in %s would change the colour information kept in its header. Choose Yes "
    "to save the same picture as a plain bitmap instead, or No to hide it in the file as it is.";
const char kMsgHeaderWouldChangeOnly[] =
    "Hiding a message in %s would change the colour information kept in its header. Save it as a "
    "24-bit bitmap in a picture editor first, or choose OK to hide it in the file anyway.";
const char kMsgVisibleChange[] =
    "The file %s is %s, and hiding a message in it would change colours you can see in the "
    "picture. Save it as a 24-bit bitmap in a picture editor first, or choose OK to hide it "
    "anyway.";
const char kMsgRuinsFile[] =
    "The file %s is %s, and hiding a message in it would ruin it. Save it as a 24-bit bitmap in a "
    "picture editor first, or choose OK to hide it anyway.";

namespace {

// `text` with each "%s" replaced by the next of `values`.
std::string FillIn(const char* text, std::initializer_list<std::string> values) {
    std::string result(text);
    std::string::size_type from = 0;
    for (const std::string& value : values) {
        const std::string::size_type at = result.find("%s", from);
        if (at == std::string::npos) break;
        result.replace(at, 2, value);
        from = at + value.size();
    }
    return result;
}

// The kind of bitmap whose pixels show a change of their lowest bit.
std::string VisibleKind(const CarrierInspection& inspection) {
    switch (inspection.header.bitsPerPixel) {
        case 1:
            return "a 2-colour bitmap";
        case 4:
            return "a 16-colour bitmap";
        case 8:
            return "a 256-colour bitmap";
        default:
            return "a " + std::to_string(inspection.header.bitsPerPixel) + "-bit bitmap";
    }
}

std::string RuinedKind(const CarrierInspection& inspection) {
    if (inspection.kind == CarrierKind::kBitmap) return "a compressed bitmap";
    return std::string("a ") + CarrierKindName(inspection.kind) + ", not a bitmap";
}

}  // namespace

CarrierWarning WarningBeforeHiding(const unsigned char* image, size_t length,
                                   uint64_t messageLength, const std::string& path) {
    const CarrierInspection inspection = InspectCarrier(image, length);
    CarrierWarning warning;
    switch (HidingVerdict(inspection, messageLength)) {
        case CarrierVerdict::kSafe:
        case CarrierVerdict::kUnknown:
            break;
        case CarrierVerdict::kHeaderWouldChange:
            if (CheckPlainBitmap(image, length) == PlainBitmapResult::kConverted) {
                warning.question = CarrierQuestion::kPlainCopy;
                warning.text = FillIn(kMsgHeaderWouldChange, {path});
            } else {
                warning.question = CarrierQuestion::kGoOn;
                warning.text = FillIn(kMsgHeaderWouldChangeOnly, {path});
            }
            break;
        case CarrierVerdict::kVisibleChange:
            warning.question = CarrierQuestion::kGoOn;
            warning.text = FillIn(kMsgVisibleChange, {path, VisibleKind(inspection)});
            break;
        case CarrierVerdict::kRuinsFile:
            warning.question = CarrierQuestion::kGoOn;
            warning.text = FillIn(kMsgRuinsFile, {path, RuinedKind(inspection)});
            break;
    }
    return warning;
}
