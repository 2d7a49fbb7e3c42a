#include "files.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "run_paths.h"

namespace gui {

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ReadWholeFile(const std::string& path, bool* ok) {
    if (ok) *ok = false;
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    bool good = true;
    for (;;) {
        if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
            good = false;
            break;
        }
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    CloseHandle(file);
    if (ok) *ok = good;
    return bytes;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    size_t done = 0;
    bool good = true;
    while (good && done < bytes.size()) {
        DWORD wrote = 0;
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1 << 20));
        good = WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) && wrote == chunk;
        done += wrote;
    }
    return CloseHandle(file) && good;
}

bool FilesEqual(const std::string& a, const std::string& b) {
    bool okA = false, okB = false;
    std::string bytesA = ReadWholeFile(a, &okA);
    std::string bytesB = ReadWholeFile(b, &okB);
    return okA && okB && bytesA == bytesB;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    char last = folder.back();
    return (last == '\\' || last == '/') ? folder + name : folder + "\\" + name;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string FullPath(const std::string& path) {
    char buffer[MAX_PATH * 4];
    DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    return length > 0 && length < sizeof buffer ? std::string(buffer, length) : path;
}

bool MakeFolders(const std::string& path) {
    if (path.empty() || FolderExists(path)) return true;
    std::string parent = FolderOf(path);
    if (!parent.empty() && parent != path && !(parent.size() == 2 && parent[1] == ':')) {
        if (!MakeFolders(parent)) return false;
    }
    return CreateDirectoryA(path.c_str(), nullptr) || FolderExists(path);
}

bool RemoveTree(const std::string& path) {
    if (!FolderExists(path)) return !FileExists(path) || DeleteFileA(path.c_str());
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(JoinPath(path, "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string child = JoinPath(path, name);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
                SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            }
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(child);
            } else {
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(path.c_str());
    return !FolderExists(path);
}

bool CopyOneFile(const std::string& from, const std::string& to) {
    return CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
}

bool CopyTree(const std::string& from, const std::string& to) {
    if (!MakeFolders(to)) return false;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(JoinPath(from, "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool good = true;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            good = CopyTree(JoinPath(from, name), JoinPath(to, name)) && good;
        } else {
            good = CopyOneFile(JoinPath(from, name), JoinPath(to, name)) && good;
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return good;
}

std::string TempFolder(const std::string& name) {
    std::string folder = JoinPath(RunPaths().work, name);
    RemoveTree(folder);
    MakeFolders(folder);
    return folder;
}

FileHeldOpen FileHeldOpen::LikeAScanner(const std::string& path) {
    return FileHeldOpen(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileHeldOpen FileHeldOpen::ForReading(const std::string& path) {
    return FileHeldOpen(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

FileHeldOpen::FileHeldOpen(FileHeldOpen&& other) noexcept : handle_(other.handle_) {
    other.handle_ = INVALID_HANDLE_VALUE;
}

FileHeldOpen::~FileHeldOpen() { Release(); }

void FileHeldOpen::Release() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
}

std::string ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(JoinPath(folder, "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name != "." && name != "..") names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) list += (list.empty() ? "" : " ") + name;
    return list;
}

}  // namespace gui
