// file_replacement.h on POSIX. The new file is made with O_TMPFILE in the
// target's folder, so it has no name until it is complete and flushed; it
// is then linked in (linkat through /proc/self/fd) and, when a target
// exists, renamed over it. A process killed at any moment before leaves
// nothing: the kernel frees a file without a name. Where O_TMPFILE is not
// supported, a short hidden name (".morvane-XXXXXX") is used instead and
// removed by every catchable ending signal (temporary_cleanup_posix.h).
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "file_kind_posix.h"
#include "file_replacement.h"
#include "temporary_cleanup_posix.h"

namespace {

std::string SystemError(const std::string& what, int errorNumber) {
    return what + ": " + std::strerror(errorNumber);
}

void SplitFolder(const std::string& path, std::string& folder, std::string& name) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

std::string LinkDestination(const std::string& link) {
    char destination[4096];
    const ssize_t length = readlink(link.c_str(), destination, sizeof destination - 1);
    return length < 0 ? std::string("?") : std::string(destination, static_cast<size_t>(length));
}

// The folder must exist and take a new file.
bool CheckFolder(const std::string& folder, std::string& error) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) {
        error = errno == ENOENT    ? "the folder '" + folder + "' does not exist"
                : errno == ENOTDIR ? "'" + folder + "' is not a folder"
                                   : SystemError("cannot look at folder '" + folder + "'", errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = "'" + folder + "' is not a folder";
        return false;
    }
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        error = SystemError("cannot create a file in folder '" + folder + "'", errno);
        return false;
    }
    return true;
}

// An existing regular file may be replaced only when the user could write
// it: replacing a file one may not change would change it all the same.
bool CheckWritable(const std::string& path, const struct stat& info, std::string& error) {
    if ((info.st_mode & 0222) == 0) {
        error = "is read-only, so it is not replaced; make it writable to allow that";
        return false;
    }
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        error = errno == EACCES ? "you may not write to it (it belongs to user " +
                                      std::to_string(info.st_uid) + "), so it is not replaced"
                                : SystemError("cannot be written", errno);
        return false;
    }
    return true;
}

// A short name that no other file in the folder has yet (checked when it is
// created with O_EXCL or linked).
std::string TemporaryName() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char noise[6];
    if (getrandom(noise, sizeof noise, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof noise)) {
        static unsigned counter = 0;
        unsigned mix = static_cast<unsigned>(getpid()) * 2654435761u ^
                       static_cast<unsigned>(std::time(nullptr)) ^ (++counter * 40503u);
        for (unsigned char& c : noise) {
            c = static_cast<unsigned char>(mix);
            mix = mix * 1103515245u + 12345u;
        }
    }
    std::string name = ".morvane-";
    for (const unsigned char c : noise) {
        name += kLetters[c % (sizeof kLetters - 1)];
    }
    return name;
}

constexpr int kNameTries = 100;

// The path through which linkat gives an unnamed file a name.
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

bool CheckReplacementTarget(const std::string& out, ReplacementTarget& target, std::string& error) {
    target = ReplacementTarget();
    target.path = out;
    struct stat info;
    if (lstat(out.c_str(), &info) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            error = SystemError("cannot look at it", errno);
            return false;
        }
        if (!out.empty() && out.back() == '/') {
            error = "names a folder, not a file";
            return false;
        }
        std::string folder, name;
        SplitFolder(out, folder, name);
        return CheckFolder(folder, error);
    }
    const bool isLink = S_ISLNK(info.st_mode);
    std::string shown = "is ";  // how a refusal names what was found
    if (isLink) {
        const std::string destination = LinkDestination(out);
        if (stat(out.c_str(), &info) != 0) {
            error = errno == ENOENT ? "is a link to '" + destination + "', which does not exist"
                    : errno == ELOOP
                        ? "is a link that cannot be resolved (the links lead round in a loop)"
                        : SystemError("is a link that cannot be followed", errno);
            return false;
        }
        shown = "is a link to '" + destination + "', which is ";
    }
    const FileKind kind = FileKindOfMode(info.st_mode);
    if (kind != FileKind::kRegular) {
        error = shown + DescribeFileKind(kind) + ", not a regular file";
        return false;
    }
    if (isLink) {
        char* resolved = realpath(out.c_str(), nullptr);
        if (resolved == nullptr) {
            error = SystemError("is a link that cannot be followed", errno);
            return false;
        }
        target.path = resolved;
        std::free(resolved);
    }
    if (!CheckWritable(target.path, info, error)) {
        return false;
    }
    std::string folder, name;
    SplitFolder(target.path, folder, name);
    if (!CheckFolder(folder, error)) {
        return false;
    }
    target.exists = true;
    target.mode = info.st_mode & 07777;
    target.owner = info.st_uid;
    target.group = info.st_gid;
    return true;
}

Replacement::~Replacement() { Abandon(); }

void Replacement::Abandon() {
    if (!m_temporaryName.empty()) {
        SignalsHeldBack held;
        unlinkat(static_cast<int>(m_folder.Native()), m_temporaryName.c_str(), 0);
        TemporaryCleanup::Disarm();
        m_temporaryName.clear();
    }
    m_file.Close();
    m_folder.Close();
}

bool Replacement::Begin(std::string& error, bool allowUnnamed) {
    std::string folder, name;
    SplitFolder(m_target.path, folder, name);
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        error = SystemError("cannot open folder '" + folder + "'", errno);
        return false;
    }
    m_folder.Adopt(folderFd, true, FileKind::kFolder, 0);

    if (allowUnnamed) {
        const int fd = openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0 && access(ProcPath(fd).c_str(), F_OK) == 0) {
            m_file.Adopt(fd, true, FileKind::kRegular, 0);
            m_unnamed = true;
            return true;
        }
        if (fd >= 0) {
            close(fd);  // no /proc to give it a name through
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            error = SystemError("cannot create a file in folder '" + folder + "'", errno);
            return false;
        }
    }

    // Created and registered for removal in one step, so that no signal
    // can come between.
    SignalsHeldBack held;
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::string temporary = TemporaryName();
        const int fd = openat(folderFd, temporary.c_str(),
                              O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            m_file.Adopt(fd, true, FileKind::kRegular, 0);
            m_temporaryName = temporary;
            TemporaryCleanup::Arm(folderFd, temporary);
            return true;
        }
        if (errno != EEXIST) {
            error = SystemError("cannot create a file in folder '" + folder + "'", errno);
            return false;
        }
    }
    error = "cannot create a file in folder '" + folder + "': no free temporary name";
    return false;
}

bool Replacement::Commit(std::string& error) {
    const int fd = static_cast<int>(m_file.Native());
    const int folderFd = static_cast<int>(m_folder.Native());
    if (m_target.exists) {
        // Only root may give a file away; anyone else keeps the new file as
        // their own and, like any copy, without set-user or set-group bits.
        const bool sameOwner = fchown(fd, m_target.owner, m_target.group) == 0;
        fchmod(fd, m_target.mode & (sameOwner ? 07777 : 0777));
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    if (fsync(fd) != 0) {
        error = SystemError("cannot flush to the disk", errno);
        return false;
    }

    std::string folder, name;
    SplitFolder(m_target.path, folder, name);
    SignalsHeldBack held;  // the new name and the rename happen whole
    if (m_unnamed) {
        const std::string proc = ProcPath(fd);
        bool linked = false;
        if (!m_target.exists) {
            // Nothing to replace: the file gets its final name straight away.
            if (linkat(AT_FDCWD, proc.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                linked = true;
            } else if (errno != EEXIST) {
                error = SystemError("cannot put the new file in place", errno);
                return false;
            }
        }
        for (int tries = 0; !linked && tries < kNameTries; ++tries) {
            const std::string temporary = TemporaryName();
            if (linkat(AT_FDCWD, proc.c_str(), folderFd, temporary.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                m_temporaryName = temporary;
                break;
            }
            if (errno != EEXIST) {
                error = SystemError("cannot put the new file in place", errno);
                return false;
            }
        }
        if (!linked && m_temporaryName.empty()) {
            error = "cannot put the new file in place: no free temporary name";
            return false;
        }
    }
    if (!m_temporaryName.empty()) {
        if (renameat(folderFd, m_temporaryName.c_str(), folderFd, name.c_str()) != 0) {
            error = SystemError("cannot replace", errno);
            return false;  // the destructor removes the temporary
        }
        TemporaryCleanup::Disarm();
        m_temporaryName.clear();
    }
    fsync(folderFd);  // makes the new name durable; some file systems refuse
    m_file.Close();
    m_folder.Close();
    return true;
}
