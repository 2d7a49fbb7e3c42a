// Files as the tests need them: whole-file reads and writes, comparisons,
// fresh folders under the run's work folder, copies of folders. All paths are
// Windows paths (Linux paths are reachable as Z:\...).
#pragma once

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

}  // namespace gui
