// Files as the tests need them: whole-file reads and writes, comparisons,
// fresh folders under the run's work folder, copies of folders. All paths are
// Windows paths (Linux paths are reachable as Z:\...).
#pragma once

#include <windows.h>

#include <string>

namespace gui {

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
// The whole file; `ok` (when given) tells a failed read from an empty file.
std::string ReadWholeFile(const std::string& path, bool* ok = nullptr);
bool WriteWholeFile(const std::string& path, const std::string& bytes);
bool FilesEqual(const std::string& a, const std::string& b);

std::string JoinPath(const std::string& folder, const std::string& name);
std::string FolderOf(const std::string& path);
std::string FullPath(const std::string& path);  // GetFullPathName

// Makes the folder and every missing parent.
bool MakeFolders(const std::string& path);
// Deletes a folder with everything in it; true when it is gone afterwards.
bool RemoveTree(const std::string& path);
// Copies a folder with everything in it into `to` (made if missing).
bool CopyTree(const std::string& from, const std::string& to);
bool CopyOneFile(const std::string& from, const std::string& to);

// A new, empty folder `name` under the work folder (emptied if it exists).
std::string TempFolder(const std::string& name);

// The names in `folder` (files and folders, without "." and ".."), sorted,
// separated by blanks.
std::string ListFolder(const std::string& folder);

// Holds a file open, as another program might, until destroyed.
class FileHeldOpen {
public:
    // The way a virus scanner or an indexer does: reading its attributes only,
    // sharing everything. Others can still open the file for reading and
    // writing, but it cannot be replaced by a rename while held.
    static FileHeldOpen LikeAScanner(const std::string& path);
    // Reading it and letting others only read: nobody can open it for writing.
    static FileHeldOpen ForReading(const std::string& path);

    FileHeldOpen(FileHeldOpen&& other) noexcept;
    ~FileHeldOpen();
    FileHeldOpen(const FileHeldOpen&) = delete;
    FileHeldOpen& operator=(const FileHeldOpen&) = delete;

    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release();

private:
    explicit FileHeldOpen(HANDLE handle) : handle_(handle) {}
    HANDLE handle_;
};

}  // namespace gui
