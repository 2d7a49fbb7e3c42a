// Scratch folders and file helpers for the tests that run programs (POSIX).
#pragma once

#include <string>
#include <vector>

#include "bytes.h"

// A fresh folder under $TMPDIR (or /tmp), removed with its contents when the
// object goes away.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

Bytes ReadBytes(const std::string& path);
std::string ReadText(const std::string& path);
void WriteBytes(const std::string& path, const Bytes& bytes);
void WriteText(const std::string& path, const std::string& text);
bool FileExists(const std::string& path);

// The names in a folder (without "." and ".."), sorted.
std::vector<std::string> ListFolder(const std::string& path);
