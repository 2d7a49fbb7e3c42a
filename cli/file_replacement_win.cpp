// file_replacement.h on Windows: the target is opened for writing (without
// truncating) to learn what it is and whether it may be written; the new
// file is a GetTempFileName file in the target's folder, flushed and moved
// over the target with MoveFileEx.
#include <windows.h>

#include "file_io_win.h"
#include "file_replacement.h"

namespace {

void SplitFolder(const std::string& path, std::string& folder, std::string& name) {
    const size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        const size_t colon = path.find(':');  // "C:name" lives in drive C's current folder
        folder = colon == std::string::npos ? "." : path.substr(0, colon + 1);
        name = colon == std::string::npos ? path : path.substr(colon + 1);
    } else {
        folder = slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
        if (folder.size() == 2 && folder[1] == ':') {
            folder += path[slash];  // "C:\name" lives in the drive's root
        }
        name = path.substr(slash + 1);
    }
}

bool CheckFolder(const std::string& folder, std::string& error) {
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD code = GetLastError();
        error = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                    ? "the folder '" + folder + "' does not exist"
                    : WindowsError(("cannot look at folder '" + folder + "'").c_str(), code);
        return false;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = "'" + folder + "' is not a folder";
        return false;
    }
    return true;
}

const char* DescribeHandleType(DWORD type) {
    return type == FILE_TYPE_CHAR   ? "a device (such as NUL or CON)"
           : type == FILE_TYPE_PIPE ? "a pipe"
                                    : "not a regular file";
}

}  // namespace

bool CheckReplacementTarget(const std::string& out, ReplacementTarget& target, std::string& error) {
    target = ReplacementTarget();
    target.path = out;
    std::string folder, name;
    SplitFolder(out, folder, name);
    if (name.empty()) {
        error = "names a folder, not a file";
        return false;
    }
    const DWORD attributes = GetFileAttributesA(out.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = "is a folder, not a regular file";
        return false;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        error = "is read-only, so it is not replaced; make it writable to allow that";
        return false;
    }
    // Opened for writing without truncating: a device name (NUL, CON, COM1)
    // opens as a device, and a file the user may not write is refused here.
    HANDLE handle = CreateFileA(out.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_FILE_NOT_FOUND) {
            return CheckFolder(folder, error);
        }
        error = code == ERROR_PATH_NOT_FOUND  ? "the folder '" + folder + "' does not exist"
                : code == ERROR_ACCESS_DENIED ? "you may not write to it, so it is not replaced"
                                              : WindowsError("cannot be written", code);
        return false;
    }
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    if (type != FILE_TYPE_DISK) {
        error = std::string("is ") + DescribeHandleType(type) + ", not a regular file";
        return false;
    }
    target.exists = true;
    return true;
}

Replacement::~Replacement() { Abandon(); }

void Replacement::Abandon() {
    m_file.Close();
    if (!m_temporaryName.empty()) {
        DeleteFileA(m_temporaryName.c_str());
        m_temporaryName.clear();
    }
}

bool Replacement::Begin(std::string& error, bool) {
    std::string folder, name;
    SplitFolder(m_target.path, folder, name);
    char temporary[MAX_PATH + 1] = {0};
    if (GetTempFileNameA(folder.c_str(), "mvn", 0, temporary) == 0) {
        error = WindowsError(("cannot create a file in folder '" + folder + "'").c_str(),
                             GetLastError());
        return false;
    }
    m_temporaryName = temporary;
    HANDLE handle = CreateFileA(temporary, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = WindowsError("cannot write", GetLastError());
        return false;
    }
    m_file.Adopt(reinterpret_cast<intptr_t>(handle), true, FileKind::kRegular, 0);
    return true;
}

bool Replacement::Commit(std::string& error) {
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(m_file.Native()))) {
        error = WindowsError("cannot flush to the disk", GetLastError());
        return false;
    }
    m_file.Close();
    if (!MoveFileExA(m_temporaryName.c_str(), m_target.path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = WindowsError("cannot replace", GetLastError());
        return false;
    }
    m_temporaryName.clear();
    return true;
}
