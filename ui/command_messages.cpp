#include "command_messages.h"

#include <string>

const char kMsgEmptyMessageBox[] = "There is no text to curtain";
const char kMsgOperationAborted[] = "Operation aborted ..     ";

const char kMsgFileTooLarge[] = "The file %s is too large to open (2 GB or more).";
const char kMsgNotEnoughMemory[] = "Not enough memory to open %s.";
const char kMsgReadFailed[] = "Could not read %s. The file may be in use or damaged.";
const char kMsgSaveFailed[] =
    "Could not save %s: %s The picture was not saved; Morvane still holds the hidden message.";
const char kMsgOpenFailed[] = "Could not open %s: %s Nothing was read.";
const char kMsgImageReadOnly[] =
    "The file %s is read-only. Morvane opens an image for reading and writing: clear its "
    "read-only attribute, or open a copy of it.";

CString WithPath(const char* text, const CString& path) {
    std::string result(text);
    std::string::size_type at = result.find("%s");
    if (at != std::string::npos) result.replace(at, 2, static_cast<LPCSTR>(path), path.GetLength());
    return CString(result.data(), static_cast<int>(result.size()));
}

namespace {

// The system's own sentence for `error` ("Access denied."), on one line.
std::string SystemReason(DWORD error) {
    char* text = nullptr;
    DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string reason = length && text ? std::string(text, length) : std::string();
    if (text) ::LocalFree(text);
    for (char& c : reason)
        if (c == '\r' || c == '\n') c = ' ';
    while (!reason.empty() && reason.back() == ' ') reason.pop_back();
    if (reason.empty()) reason = "Windows error " + std::to_string(error) + ".";
    return reason;
}

}  // namespace

CString WithPathAndReason(const char* text, const CString& path, DWORD error) {
    std::string result(text);
    std::string::size_type at = result.find("%s");
    if (at != std::string::npos) {
        result.replace(at, 2, static_cast<LPCSTR>(path), path.GetLength());
        // Searched for after the path, which may hold "%s" itself.
        at = result.find("%s", at + path.GetLength());
        if (at != std::string::npos) result.replace(at, 2, SystemReason(error));
    }
    return CString(result.data(), static_cast<int>(result.size()));
}
