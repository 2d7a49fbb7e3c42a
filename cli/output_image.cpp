#include "output_image.h"

#include "command_support.h"
#include "exit_codes.h"

namespace {

int ReportNothingWritten(const std::string& path, const std::string& error) {
    PrintError(path + ": " + error + " (nothing was written)");
    return kExitFileError;
}

}  // namespace

int CheckOutputTarget(const std::string& outPath, ReplacementTarget& target) {
    std::string error;
    if (!CheckReplacementTarget(outPath, target, error)) {
        return ReportNothingWritten(outPath, error);
    }
    return kExitOk;
}

int WriteOutputImage(const std::string& imagePath, const std::string& outPath,
                     const ReplacementTarget& target, OpenedFile& image,
                     const std::vector<unsigned char>& bytes, const CopiedRest* rest) {
    Replacement replacement(target);
    std::string error;
    if (!replacement.Begin(error) ||
        !WriteAllAt(replacement.File(), 0, bytes.data(), bytes.size(), error)) {
        return ReportNothingWritten(outPath, error);
    }
    bool readFailed = false;
    if (rest != nullptr && !CopyBetweenFiles(image, rest->offset, replacement.File(), rest->offset,
                                             rest->length, error, readFailed)) {
        return ReportNothingWritten(readFailed ? imagePath : outPath, error);
    }
    image.Close();
    if (!replacement.Commit(error)) {
        return ReportNothingWritten(outPath, error);
    }
    return kExitOk;
}
