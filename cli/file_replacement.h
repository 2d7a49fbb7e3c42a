// The output file of hide: checked before anything is asked or written,
// then written beside the target and put in its place whole, or not at all.
// One implementation per platform (file_replacement_posix.cpp,
// file_replacement_win.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "file_io.h"

// What --out names, once it has been found fit: a new file in an existing
// folder, or a regular file that the user may write. A symbolic link is
// followed: its destination is replaced and the link stays.
struct ReplacementTarget {
    std::string path;  // the file to create or replace (a link's destination)
    bool exists = false;
    // The existing file's owner and permissions, which the new file keeps.
    uint32_t mode = 0;
    uint32_t owner = 0;
    uint32_t group = 0;
};

// Finds what `out` names and whether it may be replaced. Refuses, with a
// line that says what it is: a folder, a device, a pipe or socket, a link
// that leads nowhere (dangling or a loop), a file that the user could not
// open for writing (a read-only file included), and a folder that does not
// exist or where no file can be created.
bool CheckReplacementTarget(const std::string& out, ReplacementTarget& target, std::string& error);

// The new contents of a target. Begin makes an empty file in the target's
// folder, File() is written, and Commit flushes it to the disk and puts it
// in place of the target in one step. Until then the target is untouched,
// and a replacement that is abandoned (or a process that ends at any point)
// leaves nothing behind: on Linux the new file has no name until Commit
// (O_TMPFILE); where the file system cannot do that it has a short hidden
// name that every catchable ending signal removes.
class Replacement {
public:
    explicit Replacement(const ReplacementTarget& target) : m_target(target) {}
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // `allowUnnamed` false takes the named way even where the unnamed one
    // works (for the tests of that way).
    bool Begin(std::string& error, bool allowUnnamed = true);
    OpenedFile& File() { return m_file; }
    bool Commit(std::string& error);

    // True when Begin gave a file without a name (for the tests).
    bool IsUnnamed() const { return m_unnamed; }

private:
    void Abandon();

    ReplacementTarget m_target;
    OpenedFile m_file;
    OpenedFile m_folder;
    bool m_unnamed = false;
    std::string m_temporaryName;  // in the target's folder; empty when unnamed
};

// Checks `out` and replaces it with the `size` bytes at `data`, whole or
// not at all (for files written from memory, such as the sample bitmap).
bool ReplaceFileWhole(const std::string& out, const unsigned char* data, size_t size,
                      std::string& error);
