// The output picture of hide and seal: --out is checked before anything is
// asked for, then written beside its target and put in place whole, or not
// at all (file_replacement.h). Every failure names the file and says that
// nothing was written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "file_io.h"
#include "file_replacement.h"

// kExitOk when `outPath` may be written (`target`), else kExitFileError
// (reported).
int CheckOutputTarget(const std::string& outPath, ReplacementTarget& target);

// The part of the input image written after the new first bytes, copied as
// it is from the same offset.
struct CopiedRest {
    uint64_t offset;
    uint64_t length;
};

// Writes `bytes` into a new file for `target`, then the `rest` of `image`
// when it is given, closes `image` (Windows does not replace a file that is
// still open, and OUT may be IN itself) and puts the new file in place.
// kExitOk, or kExitFileError (reported).
int WriteOutputImage(const std::string& imagePath, const std::string& outPath,
                     const ReplacementTarget& target, OpenedFile& image,
                     const std::vector<unsigned char>& bytes, const CopiedRest* rest);
