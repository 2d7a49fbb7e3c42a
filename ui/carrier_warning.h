// What the window asks before it hides a message in an image that hiding
// would harm: the question, its buttons and its text. The decision rests on
// the core's inspection of the image; the window only shows the box and
// acts on the answer. Free of platform headers for the native tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Texts of the questions ("%s": the file's full path, then the kind of file).
extern const char kMsgHeaderWouldChange[];      // Yes: a plain bitmap, No: as it is
extern const char kMsgHeaderWouldChangeOnly[];  // no plain copy can be made exactly
extern const char kMsgVisibleChange[];          // palette or 16-bit pixels
extern const char kMsgRuinsFile[];              // another format, or compressed pixels

enum class CarrierQuestion {
    kNone,       // hide as ever
    kPlainCopy,  // Yes: hide in a plain bitmap of the picture, No: as it is, Cancel: stop
    kGoOn,       // OK: hide as it is, Cancel: stop
};

struct CarrierWarning {
    CarrierQuestion question = CarrierQuestion::kNone;
    std::string text;  // empty for kNone
};

// What to ask before hiding a message of `messageLength` bytes in `image`,
// the file at `path`.
CarrierWarning WarningBeforeHiding(const unsigned char* image, size_t length,
                                   uint64_t messageLength, const std::string& path);
