#include "safe_save.h"

#include <string>

#include "file.h"

namespace {

// Opens `path` the way a plain save would (read and write, not shared), but
// without cutting it to length 0: a missing file is created, an existing
// one's bytes are left alone. `created` tells which happened.
bool CanOpenTarget(LPCSTR path, bool& created) {
    CFile target;
    if (!target.Open(path, CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate))
        return false;
    created = ::GetLastError() != ERROR_ALREADY_EXISTS;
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

// Writes `bytes` to the file `path` (made, empty, by GetTempFileNameA) and
// makes sure they reached the disk before it is closed.
bool WriteTemporary(LPCSTR path, const BYTE* bytes, DWORD length) {
    CFile file;
    if (!file.Open(path, CFile::modeWrite)) return false;
    if (!file.Write(bytes, length) || !file.Flush()) return false;
    return file.Close() != FALSE;
}

}  // namespace

SafeSaveResult SaveFileSafely(LPCSTR path, const BYTE* bytes, DWORD length, DWORD& systemError) {
    systemError = ERROR_SUCCESS;
    bool created = false;
    if (!CanOpenTarget(path, created)) {
        systemError = ::GetLastError();
        return SafeSaveResult::CannotOpen;
    }
    // Keep the attributes of a file that is replaced (hidden, archive, ...).
    DWORD attributes = created ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesA(path);

    char temporary[MAX_PATH] = "";
    std::string folder = FolderOf(path);
    bool saved = !folder.empty() && ::GetTempFileNameA(folder.c_str(), "mvn", 0, temporary) != 0;
    if (!saved) systemError = folder.empty() ? ERROR_FILENAME_EXCED_RANGE : ::GetLastError();
    if (saved) {
        saved = WriteTemporary(temporary, bytes, length) &&
                ::MoveFileExA(temporary, path,
                              MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
        if (!saved) {
            systemError = ::GetLastError();
            ::DeleteFileA(temporary);
        }
    }

    if (!saved) {
        // The empty file made by the check above was not there before.
        if (created) ::DeleteFileA(path);
        return SafeSaveResult::WriteFailed;
    }
    if (attributes != INVALID_FILE_ATTRIBUTES) ::SetFileAttributesA(path, attributes);
    return SafeSaveResult::Saved;
}
