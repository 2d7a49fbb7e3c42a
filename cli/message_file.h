// The message of a hide taken from a file's bytes. A plain file gives its
// bytes up to the first zero byte; a file that starts with a UTF-16
// byte-order mark (Notepad's "Unicode") is turned into the tool's own text
// first: UTF-8 on Linux, the ANSI code page on Windows. Nothing is dropped
// or replaced silently: each such change comes back as a warning line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The most bytes of a message file that can matter for a message of at
// most `capacity` bytes: UTF-16 text may take 4 bytes for every byte it
// becomes (a character outside the code page turns 4 bytes into 1), plus
// its mark. Anything longer is refused without being read.
uint64_t MessageFileBytesNeeded(uint64_t capacity);

// `bytes` are the first bytes of the file; `fileSize` is the size of the
// whole file, or -1 when it is not known because it went on beyond them (a
// pipe). The counts in the warnings are then "at least".
std::string MessageFromFileBytes(std::string&& bytes, int64_t fileSize,
                                 const std::string& shownName, std::vector<std::string>& warnings);
