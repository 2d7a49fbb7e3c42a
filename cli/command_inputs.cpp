#include "command_inputs.h"

#include <utility>

#include "command_support.h"
#include "exit_codes.h"
#include "message_file.h"

namespace {

// Opens a named input, or standard input for "-".
bool OpenNamedInput(const std::string& path, OpenedFile& file, std::string& shownName,
                    std::string& error) {
    if (path == kStdinName) {
        shownName = "standard input";
        OpenStandardInput(file);
        return true;
    }
    shownName = path;
    return OpenForReading(path, file, error);
}

// A message or password file may be a pipe or a device (read within its
// bound); a folder can give nothing.
bool CheckReadable(const OpenedFile& file, std::string& error) {
    if (file.Kind() == FileKind::kFolder) {
        error = "is a folder, not a file";
        return false;
    }
    return true;
}

}  // namespace

int OpenImage(const std::string& path, OpenedFile& image, int32_t& length) {
    std::string error;
    if (!OpenForReading(path, image, error)) {
        PrintError(path + ": " + error);
        return kExitFileError;
    }
    if (image.Kind() != FileKind::kRegular) {
        // Its length is needed before anything is read, and a device or a
        // pipe could go on without end.
        PrintError(path + ": is " + DescribeFileKind(image.Kind()) +
                   ", not a regular file; an image must be a file");
        return kExitFileError;
    }
    if (image.Size() > kMaxHeldFileSize) {
        PrintError(path + ": the file is " + std::to_string(image.Size()) +
                   " bytes long; files of 2 GiB or more cannot be held");
        return kExitFileError;
    }
    length = static_cast<int32_t>(image.Size());
    return kExitOk;
}

int ReadImageHead(const std::string& path, OpenedFile& image, size_t count,
                  std::vector<unsigned char>& head) {
    head.assign(count, 0);
    std::string error;
    if (!ReadExactlyAt(image, 0, head.data(), count, error)) {
        PrintError(path + ": " + error);
        return kExitFileError;
    }
    return kExitOk;
}

int OpenImageWithHead(const std::string& path, OpenedFile& image, int32_t& length,
                      std::vector<unsigned char>& head) {
    const int status = OpenImage(path, image, length);
    if (status != kExitOk) {
        return status;
    }
    const size_t whole = static_cast<size_t>(length);
    return ReadImageHead(path, image, whole < kImageHeadBytes ? whole : kImageHeadBytes, head);
}

int LoadMessage(const ParsedCommand& command, size_t capacity, std::string& message, bool& tooLong,
                std::vector<std::string>& warnings) {
    if (command.hasMessage) {
        message = command.message;
        tooLong = message.size() > capacity;
        return kExitOk;
    }
    OpenedFile file;
    std::string bytes, shownName, error;
    const uint64_t needed = MessageFileBytesNeeded(capacity);
    const size_t limit = needed < kMaxHeldFileSize ? static_cast<size_t>(needed) : kMaxHeldFileSize;
    if (!OpenNamedInput(command.messageFile, file, shownName, error) ||
        !CheckReadable(file, error) || !ReadUpTo(file, limit, -1, bytes, error)) {
        PrintError(shownName + ": " + error);
        return kExitFileError;
    }
    // A file's size is known; a pipe's only when it ended within the limit.
    const int64_t fileSize = file.Kind() == FileKind::kRegular ? static_cast<int64_t>(file.Size())
                             : bytes.size() < limit            ? static_cast<int64_t>(bytes.size())
                                                               : -1;
    std::vector<std::string> said;
    message = MessageFromFileBytes(std::move(bytes), fileSize, shownName, said);
    tooLong = message.size() > capacity;
    if (!tooLong) {
        warnings.insert(warnings.end(), said.begin(), said.end());
    }
    return kExitOk;
}

std::string FirstLineOf(const std::string& bytes) {
    return bytes.substr(0, bytes.find_first_of("\r\n"));
}

int ReadPasswordFile(const std::string& path, std::string& password) {
    OpenedFile file;
    std::string bytes, shownName, error;
    const bool ok = OpenNamedInput(path, file, shownName, error) && CheckReadable(file, error) &&
                    ReadUpTo(file, kPasswordLineLimit, '\n', bytes, error);
    if (ok) {
        password = FirstLineOf(bytes);
    }
    WipeSecret(bytes);
    if (!ok) {
        PrintError(shownName + ": " + error);
        return kExitFileError;
    }
    return kExitOk;
}
