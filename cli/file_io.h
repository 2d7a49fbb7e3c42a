// Whole-file reading and all-or-nothing file replacement, with one
// implementation per platform (file_io_posix.cpp, file_io_win.cpp).
//
// Every failure comes back as false plus one line naming the cause; the
// caller puts the file name in front of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The largest file that can be held: image lengths are signed 32-bit counts,
// so files of 2 GiB or more are refused before anything is allocated.
constexpr uint64_t kMaxHeldFileSize = 0x7FFFFFFF;

// Reads the whole file at `path` into `contents` (replacing what it held).
// The buffer is allocated once at the file's size, so the file is held in
// memory exactly once.
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& contents,
                   std::string& error);

// Reads standard input to its end, with the same size limit.
bool ReadStandardInput(std::vector<unsigned char>& contents, std::string& error);

// Replaces (or creates) `target` with `size` bytes from `data`, whole or not
// at all: the bytes go to a temporary file in the target's folder, are
// flushed to the disk, and the temporary is then renamed over the target.
// On any failure the temporary is removed and the target is untouched. An
// existing target keeps its permissions.
bool ReplaceFileWhole(const std::string& target, const unsigned char* data, size_t size,
                      std::string& error);

// Switches standard input and output to binary mode where the platform
// distinguishes text mode, so that message bytes pass unchanged.
void UseBinaryStandardStreams();

// Writes `bytes` to standard output and flushes it; false with `error` when
// the output cannot be written (a closed pipe, a full disk).
bool WriteStandardOutput(const std::string& bytes, std::string& error);

// The line break this platform's text files use after a printed message.
extern const char kPlatformLineBreak[];
