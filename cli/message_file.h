// The message of a hide taken from a file's bytes. A plain file gives its
// bytes up to the first zero byte; a file that starts with a UTF-16
// byte-order mark (Notepad's "Unicode") is turned into the tool's own text
// first: UTF-8 on Linux, the ANSI code page on Windows. Nothing is dropped
// or replaced silently: each such change comes back as a warning line.
#pragma once

#include <string>
#include <vector>

std::string MessageFromFileBytes(const std::vector<unsigned char>& bytes,
                                 const std::string& shownName, std::vector<std::string>& warnings);
