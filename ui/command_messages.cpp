#include "command_messages.h"

#include <string>

const char kMsgEmptyMessageBox[] = "There is no text to curtain";
const char kMsgOperationAborted[] = "Operation aborted ..     ";

const char kMsgFileTooLarge[] = "The file %s is too large to open (2 GB or more).";
const char kMsgNotEnoughMemory[] = "Not enough memory to open %s.";
const char kMsgReadFailed[] = "Could not read %s. The file may be in use or damaged.";
const char kMsgSaveFailed[] =
    "Could not save %s: the disk is full or the file is in use. The file was not changed.";

CString WithPath(const char* text, const CString& path) {
    std::string result(text);
    std::string::size_type at = result.find("%s");
    if (at != std::string::npos) result.replace(at, 2, static_cast<LPCSTR>(path), path.GetLength());
    return CString(result.data(), static_cast<int>(result.size()));
}
