// More ways to deal with the program under test: running a console program
// to its end, waiting until a window's thread has handled everything before,
// and holding a file open the way another program might.
#pragma once

#include <windows.h>

#include <string>

namespace gui {

struct ProgramResult {
    bool finished = false;  // started and ended within the time limit
    DWORD exitCode = 0;
    std::string output;  // what it wrote to its standard output, byte for byte
    std::string errors;  // what it wrote to its standard error
};

// Runs `commandLine` (program path quoted as needed) with its standard output
// and error captured in files of `scratchFolder`, and waits for it to end.
ProgramResult RunProgram(const std::string& commandLine, const std::string& scratchFolder,
                         unsigned timeoutMs);

// Sends WM_NULL to `window` and waits for the answer: once it comes back, the
// window's thread has finished whatever it was doing and is waiting for
// messages again (in its own loop or in a modal window it has opened since).
bool Settle(HWND window);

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

// The names in `folder` (files and folders, without "." and ".."), sorted.
std::string ListFolder(const std::string& folder);

}  // namespace gui
