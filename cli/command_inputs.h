// The inputs of the commands, each read within a bound that follows from
// what the command needs: the image a part at a time, the message no
// further than the image can hold, the password's first line no further
// than 4 KiB. A device that never ends or a pipe that never stops costs no
// more than that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "command_line.h"
#include "file_io.h"

// The first bytes of an image that info and reveal always read: the
// bitmap's headers, the password record (up to byte 284) and the message
// record's length field (288..319).
constexpr size_t kImageHeadBytes = 4096;

// The most that is read of a password file: its first line must end
// within it. A longer line is taken as its first 4 KiB, which is longer
// than any password.
constexpr size_t kPasswordLineLimit = 4096;

// Opens the image: a regular file of under 2 GiB. kExitOk, or
// kExitFileError after a line naming the file and the cause (a folder, a
// device, a pipe, a file of 2 GiB or more).
int OpenImage(const std::string& path, OpenedFile& image, int32_t& length);

// OpenImage, then reads the image's first kImageHeadBytes (all of a shorter
// image) into `head`. kExitOk or kExitFileError (reported).
int OpenImageWithHead(const std::string& path, OpenedFile& image, int32_t& length,
                      std::vector<unsigned char>& head);

// Reads the image's first `count` bytes. kExitOk or kExitFileError
// (reported).
int ReadImageHead(const std::string& path, OpenedFile& image, size_t count,
                  std::vector<unsigned char>& head);

// The message of a hide: --message as given, or --message-file's text
// (message_file.h), of which no more is read than a message of `capacity`
// bytes can take. `tooLong` is set when the message holds more than
// `capacity` bytes (it may then be cut short); `warnings` get a line for
// whatever the text had to drop or replace. kExitOk or kExitFileError
// (reported).
int LoadMessage(const ParsedCommand& command, size_t capacity, std::string& message, bool& tooLong,
                std::vector<std::string>& warnings);

// The password from the first line of `path` ("-" = standard input).
// kExitOk or kExitFileError (reported).
int ReadPasswordFile(const std::string& path, std::string& password);

// The first line of `bytes`: up to the first LF or CR, so that LF, CR LF
// and a lone CR all end it.
std::string FirstLineOf(const std::string& bytes);
