#include "safe_save.h"

#include <string>

namespace {

// Opens `path` the way a plain save would (read and write, not shared), but
// without cutting it to length 0: OPEN_ALWAYS creates a missing file and
// leaves an existing one's bytes alone. `created` tells which happened.
bool CanOpenTarget(LPCSTR path, bool& created) {
    HANDLE target = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    if (target == INVALID_HANDLE_VALUE) return false;
    created = ::GetLastError() != ERROR_ALREADY_EXISTS;
    ::CloseHandle(target);
    return true;
}

// The folder part of `path`, with its trailing backslash; "" when it cannot be had.
std::string FolderOf(LPCSTR path) {
    char full[MAX_PATH];
    LPSTR filePart = nullptr;
    DWORD size = ::GetFullPathNameA(path, sizeof full, full, &filePart);
    if (size == 0 || size >= sizeof full || !filePart) return std::string();
    return std::string(full, filePart);
}

bool WriteAll(HANDLE file, const BYTE* bytes, DWORD length) {
    DWORD total = 0;
    while (total < length) {
        DWORD put = 0;
        if (!::WriteFile(file, bytes + total, length - total, &put, nullptr) || put == 0)
            return false;
        total += put;
    }
    return true;
}

// Writes `bytes` to the (already created) file `path` and makes sure they
// reached the disk before it is closed.
bool WriteTemporary(LPCSTR path, const BYTE* bytes, DWORD length) {
    HANDLE file = ::CreateFileA(path, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool written = WriteAll(file, bytes, length) && ::FlushFileBuffers(file);
    bool closed = ::CloseHandle(file) != FALSE;
    return written && closed;
}

}  // namespace

SafeSaveResult SaveFileSafely(LPCSTR path, const BYTE* bytes, DWORD length) {
    bool created = false;
    if (!CanOpenTarget(path, created)) return SafeSaveResult::CannotOpen;
    // Keep the attributes of a file that is replaced (hidden, archive, ...).
    DWORD attributes = created ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(path);

    char temporary[MAX_PATH] = "";
    std::string folder = FolderOf(path);
    bool saved = !folder.empty() && ::GetTempFileNameA(folder.c_str(), "mvn", 0, temporary) != 0;
    if (saved) {
        saved = WriteTemporary(temporary, bytes, length) &&
                ::MoveFileExA(temporary, path,
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
        if (!saved) ::DeleteFileA(temporary);
    }

    if (!saved) {
        // The empty file made by the check above was not there before.
        if (created) ::DeleteFileA(path);
        return SafeSaveResult::WriteFailed;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES) ::SetFileAttributesA(path, attributes);
    return SafeSaveResult::Saved;
}
