#include "command_support.h"

#include <cstdio>
#include <cstring>

#include "exit_codes.h"
#include "file_io.h"
#include "image_layout.h"
#include "message_file.h"

void PrintError(const std::string& line) {
    std::fprintf(stderr, "morvane-cli: %s\n", line.c_str());
}

void PrintWarning(const std::string& line) {
    std::fprintf(stderr, "morvane-cli: warning: %s\n", line.c_str());
}

int LoadImageFile(const std::string& path, std::vector<unsigned char>& image) {
    std::string error;
    if (!ReadWholeFile(path, image, error)) {
        PrintError(path + ": " + error);
        return kExitFileError;
    }
    return kExitOk;
}

int32_t ImageLength(const std::vector<unsigned char>& image) {
    return static_cast<int32_t>(image.size());
}

std::string FirstLineOf(const std::vector<unsigned char>& bytes) {
    size_t end = 0;
    while (end < bytes.size() && bytes[end] != '\n') {
        ++end;
    }
    const bool endsWithLineFeed = end < bytes.size();
    if (endsWithLineFeed && end > 0 && bytes[end - 1] == '\r') {
        --end;
    }
    return std::string(reinterpret_cast<const char*>(bytes.data()), end);
}

namespace {

// Reads a whole named file, or standard input for "-".
bool ReadNamedInput(const std::string& path, std::vector<unsigned char>& bytes,
                    std::string& shownName, std::string& error) {
    if (path == kStdinName) {
        shownName = "standard input";
        return ReadStandardInput(bytes, error);
    }
    shownName = path;
    return ReadWholeFile(path, bytes, error);
}

void WipeBytes(std::vector<unsigned char>& bytes) {
    volatile unsigned char* p = bytes.data();
    for (size_t i = 0; i < bytes.size(); ++i) {
        p[i] = 0;
    }
}

}  // namespace

int LoadMessage(const ParsedCommand& command, std::string& message,
                std::vector<std::string>& warnings) {
    if (command.hasMessage) {
        message = command.message;
        return kExitOk;
    }
    std::vector<unsigned char> bytes;
    std::string shownName, error;
    if (!ReadNamedInput(command.messageFile, bytes, shownName, error)) {
        PrintError(shownName + ": " + error);
        return kExitFileError;
    }
    message = MessageFromFileBytes(bytes, shownName, warnings);
    return kExitOk;
}

int ReadPasswordFile(const std::string& path, std::string& password) {
    std::vector<unsigned char> bytes;
    std::string shownName, error;
    const bool ok = ReadNamedInput(path, bytes, shownName, error);
    if (ok) {
        password = FirstLineOf(bytes);
    }
    WipeBytes(bytes);
    if (!ok) {
        PrintError(shownName + ": " + error);
        return kExitFileError;
    }
    return kExitOk;
}

bool IsWellFormedToken(const std::string& token) {
    const size_t padLength = std::strlen(kPasswordPad);
    return token.size() == 16 && token.compare(16 - padLength, padLength, kPasswordPad) == 0;
}

void WipeSecret(std::string& secret) {
    volatile char* p = secret.empty() ? nullptr : &secret[0];
    for (size_t i = 0; i < secret.size(); ++i) {
        p[i] = 0;
    }
    secret.clear();
}
