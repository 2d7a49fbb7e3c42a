// The platform part of file_io.h on Windows: ReadFile and one WriteFile
// loop, at an offset through OVERLAPPED on synchronous handles. Copies go
// through a buffer (CopyByChunks).
#include "file_io_win.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "file_io.h"

const char kPlatformLineBreak[] = "\r\n";

namespace {

// ReadFile and WriteFile take 32-bit counts.
constexpr size_t kLargestIo = size_t{1} << 30;

OVERLAPPED At(uint64_t offset) {
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

void AdoptHandle(OpenedFile& file, HANDLE handle, bool owned) {
    FileKind kind = FileKind::kOther;
    uint64_t size = 0;
    switch (GetFileType(handle)) {
        case FILE_TYPE_DISK: {
            BY_HANDLE_FILE_INFORMATION info;
            LARGE_INTEGER length;
            if (GetFileInformationByHandle(handle, &info) &&
                (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
                kind = FileKind::kFolder;
            } else if (GetFileSizeEx(handle, &length)) {
                kind = FileKind::kRegular;
                size = static_cast<uint64_t>(length.QuadPart);
            }
            break;
        }
        case FILE_TYPE_CHAR:
            kind = FileKind::kCharacterDevice;
            break;
        case FILE_TYPE_PIPE:
            kind = FileKind::kPipe;
            break;
        default:
            break;
    }
    file.Adopt(reinterpret_cast<intptr_t>(handle), owned, kind, size);
}

HANDLE HandleOf(const OpenedFile& file) { return reinterpret_cast<HANDLE>(file.Native()); }

}  // namespace

std::string WindowsError(const char* what, unsigned long code) {
    char text[512] = {0};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' ||
                          text[length - 1] == ' ' || text[length - 1] == '.')) {
        text[--length] = '\0';
    }
    if (length == 0) {
        return std::string(what) + ": error " + std::to_string(code);
    }
    return std::string(what) + ": " + text;
}

void OpenedFile::Close() {
    if (m_native != kClosed && m_owned) {
        CloseHandle(reinterpret_cast<HANDLE>(m_native));
    }
    m_native = kClosed;
    m_owned = false;
    m_kind = FileKind::kOther;
    m_size = 0;
}

bool OpenForReading(const std::string& path, OpenedFile& file, std::string& error) {
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder too, so that it is refused
    // by its kind like anything else that is not a file.
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = WindowsError("cannot open", GetLastError());
        return false;
    }
    AdoptHandle(file, handle, true);
    return true;
}

void OpenStandardInput(OpenedFile& file) {
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) {
        file.Close();  // no standard input: read as empty (ReadChunk)
        return;
    }
    AdoptHandle(file, input, false);
}

bool ReadChunk(OpenedFile& file, int64_t offset, unsigned char* buffer, size_t count, size_t& got,
               std::string& error) {
    got = 0;
    if (!file.IsOpen()) {
        return true;
    }
    const DWORD want = count < kLargestIo ? static_cast<DWORD>(count) : DWORD{kLargestIo};
    OVERLAPPED at = At(static_cast<uint64_t>(offset));
    DWORD read = 0;
    if (!ReadFile(HandleOf(file), buffer, want, &read, offset < 0 ? nullptr : &at)) {
        const DWORD code = GetLastError();
        if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) {
            return true;  // the writer closed its end, or past the end of the file
        }
        error = WindowsError("cannot read", code);
        return false;
    }
    got = read;
    return true;
}

bool WriteAllAt(OpenedFile& file, uint64_t offset, const unsigned char* data, size_t size,
                std::string& error) {
    size_t done = 0;
    while (done < size) {
        const size_t left = size - done;
        const DWORD want = left < kLargestIo ? static_cast<DWORD>(left) : DWORD{kLargestIo};
        OVERLAPPED at = At(offset + done);
        DWORD put = 0;
        if (!WriteFile(HandleOf(file), data + done, want, &put, &at)) {
            error = WindowsError("cannot write", GetLastError());
            return false;
        }
        done += put;
    }
    return true;
}

bool CopyBetweenFiles(OpenedFile& from, uint64_t fromOffset, OpenedFile& to, uint64_t toOffset,
                      uint64_t size, std::string& error, bool& readFailed) {
    return CopyByChunks(from, fromOffset, to, toOffset, size, error, readFailed);
}

void PrepareProcess() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}
