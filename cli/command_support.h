// What the hide, reveal and info commands share: reporting, and loading the
// image, the message and the password.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command_line.h"

// Prints "morvane-cli: LINE" on stderr: every failure is reported as one
// such line.
void PrintError(const std::string& line);

// Prints "morvane-cli: warning: LINE" on stderr, for a command that goes on.
void PrintWarning(const std::string& line);

// Reads the image into one buffer. kExitOk, or kExitFileError after a line
// naming the file and the cause (files of 2 GiB or more included).
int LoadImageFile(const std::string& path, std::vector<unsigned char>& image);

// The image's length as the core counts it. LoadImageFile guarantees that
// it fits.
int32_t ImageLength(const std::vector<unsigned char>& image);

// The message of a hide: --message as given, or --message-file's text
// (message_file.h), with a warning line for whatever it had to drop or
// replace. kExitOk or kExitFileError (reported).
int LoadMessage(const ParsedCommand& command, std::string& message,
                std::vector<std::string>& warnings);

// The first line of `bytes`, without its line break (LF or CR LF).
std::string FirstLineOf(const std::vector<unsigned char>& bytes);

// Reads the password from the first line of `path` ("-" = standard input).
// kExitOk or kExitFileError (reported).
int ReadPasswordFile(const std::string& path, std::string& password);

// True for a stored token of the shape every hide writes: 16 bytes ending in
// the password pad. Anything else cannot have come from a hide, and no
// password could be accepted against it.
bool IsWellFormedToken(const std::string& token);

// Overwrites a secret before its memory is given back.
void WipeSecret(std::string& secret);

// How many tries the terminal allows for a password.
constexpr int kTerminalPasswordTries = 3;
