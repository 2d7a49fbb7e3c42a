// Win32 file access: ReadFile into one buffer, and replacement by a
// temporary file, FlushFileBuffers and MoveFileExA in the target's folder.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <new>

#include "file_io.h"

const char kPlatformLineBreak[] = "\r\n";

namespace {

std::string SystemError(const char* what, DWORD code) {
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

bool ReadChunks(HANDLE file, std::vector<unsigned char>& contents, std::string& error) {
    unsigned char chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
            const DWORD code = GetLastError();
            if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) {
                return true;
            }
            error = SystemError("cannot read", code);
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (contents.size() + static_cast<uint64_t>(got) > kMaxHeldFileSize) {
            error = "the input is 2 GiB or larger and cannot be held";
            return false;
        }
        contents.insert(contents.end(), chunk, chunk + got);
    }
}

bool ReadKnownSize(HANDLE file, uint64_t size, std::vector<unsigned char>& contents,
                   std::string& error) {
    try {
        contents.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        error = "not enough memory to hold its " + std::to_string(size) + " bytes";
        return false;
    }
    size_t done = 0;
    while (done < contents.size()) {
        const size_t left = contents.size() - done;
        const DWORD want = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD got = 0;
        if (!ReadFile(file, contents.data() + done, want, &got, nullptr)) {
            error = SystemError("cannot read", GetLastError());
            return false;
        }
        if (got == 0) {
            contents.resize(done);  // the file shrank while being read
            return true;
        }
        done += got;
    }
    return true;
}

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

bool WriteAll(HANDLE file, const unsigned char* data, size_t size, std::string& error) {
    size_t done = 0;
    while (done < size) {
        const size_t left = size - done;
        const DWORD want = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD put = 0;
        if (!WriteFile(file, data + done, want, &put, nullptr)) {
            error = SystemError("cannot write", GetLastError());
            return false;
        }
        done += put;
    }
    return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& contents,
                   std::string& error) {
    contents.clear();
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        error = "is a folder, not a file";
        return false;
    }
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = SystemError("cannot open", GetLastError());
        return false;
    }
    bool ok;
    LARGE_INTEGER size;
    if (GetFileType(file) == FILE_TYPE_DISK) {
        if (!GetFileSizeEx(file, &size)) {
            error = SystemError("cannot read", GetLastError());
            ok = false;
        } else if (static_cast<uint64_t>(size.QuadPart) > kMaxHeldFileSize) {
            error = "the file is " + std::to_string(size.QuadPart) +
                    " bytes long; files of 2 GiB or more cannot be held";
            ok = false;
        } else {
            ok = ReadKnownSize(file, static_cast<uint64_t>(size.QuadPart), contents, error);
        }
    } else {
        ok = ReadChunks(file, contents, error);
    }
    CloseHandle(file);
    if (!ok) {
        contents.clear();
    }
    return ok;
}

bool ReadStandardInput(std::vector<unsigned char>& contents, std::string& error) {
    contents.clear();
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || input == INVALID_HANDLE_VALUE) {
        return true;  // no standard input: read as empty
    }
    return ReadChunks(input, contents, error);
}

bool ReplaceFileWhole(const std::string& target, const unsigned char* data, size_t size,
                      std::string& error) {
    std::string folder, name;
    SplitFolder(target, folder, name);
    if (name.empty()) {
        error = "names a folder, not a file";
        return false;
    }
    char temporary[MAX_PATH + 1] = {0};
    if (GetTempFileNameA(folder.c_str(), "mvn", 0, temporary) == 0) {
        error = SystemError(("cannot create a file in folder '" + folder + "'").c_str(),
                            GetLastError());
        return false;
    }
    HANDLE file = CreateFileA(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = SystemError("cannot write", GetLastError());
        DeleteFileA(temporary);
        return false;
    }
    bool ok = WriteAll(file, data, size, error);
    if (ok && !FlushFileBuffers(file)) {
        error = SystemError("cannot flush to the disk", GetLastError());
        ok = false;
    }
    CloseHandle(file);
    if (ok && !MoveFileExA(temporary, target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = SystemError("cannot replace", GetLastError());
        ok = false;
    }
    if (!ok) {
        DeleteFileA(temporary);
    }
    return ok;
}

void UseBinaryStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}
