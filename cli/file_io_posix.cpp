// POSIX file access: read(2) into one buffer, and replacement by a
// temporary file, fsync and rename(2) in the target's folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>

#include "file_io.h"

const char kPlatformLineBreak[] = "\n";

namespace {

std::string SystemError(const char* what, int errorNumber) {
    return std::string(what) + ": " + std::strerror(errorNumber);
}

std::string TooLargeError(uint64_t size) {
    return "the file is " + std::to_string(size) +
           " bytes long; files of 2 GiB or more cannot be held";
}

// Reads until end of file into `contents`, which may already hold a first
// part. Used for pipes and devices, whose size is not known in advance.
bool ReadToEnd(int fd, std::vector<unsigned char>& contents, std::string& error) {
    unsigned char chunk[65536];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = SystemError("cannot read", errno);
            return false;
        }
        if (got == 0) {
            return true;
        }
        if (contents.size() + static_cast<uint64_t>(got) > kMaxHeldFileSize) {
            error = "the input is 2 GiB or larger and cannot be held";
            return false;
        }
        contents.insert(contents.end(), chunk, chunk + got);
    }
}

// Reads a regular file of known size into a buffer allocated once.
bool ReadKnownSize(int fd, uint64_t size, std::vector<unsigned char>& contents,
                   std::string& error) {
    try {
        contents.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        error = "not enough memory to hold its " + std::to_string(size) + " bytes";
        return false;
    }
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t got = read(fd, contents.data() + done, contents.size() - done);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = SystemError("cannot read", errno);
            return false;
        }
        if (got == 0) {
            contents.resize(done);  // the file shrank while being read
            return true;
        }
        done += static_cast<size_t>(got);
    }
    return true;
}

// The temporary file of a replacement in progress, so that an interrupt
// (Ctrl-C, a kill) removes it instead of leaving it beside the target.
char g_pendingTemporary[PATH_MAX + 64];
volatile sig_atomic_t g_hasPendingTemporary = 0;

void RemovePendingTemporaryAndDie(int signalNumber) {
    if (g_hasPendingTemporary) {
        unlink(g_pendingTemporary);
    }
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

class PendingTemporaryGuard {
public:
    explicit PendingTemporaryGuard(const std::string& path) {
        if (path.size() >= sizeof g_pendingTemporary) {
            return;
        }
        std::memcpy(g_pendingTemporary, path.c_str(), path.size() + 1);
        g_hasPendingTemporary = 1;
        for (int i = 0; i < kSignalCount; ++i) {
            struct sigaction action {};
            action.sa_handler = RemovePendingTemporaryAndDie;
            sigemptyset(&action.sa_mask);
            sigaction(kSignals[i], &action, &m_previous[i]);
        }
        // Past a file size limit (ulimit -f) a write should fail and be
        // reported like a full disk, not end the process.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGXFSZ, &ignore, &m_previousFileSizeAction);
        m_installed = true;
    }
    ~PendingTemporaryGuard() {
        if (!m_installed) {
            return;
        }
        for (int i = 0; i < kSignalCount; ++i) {
            sigaction(kSignals[i], &m_previous[i], nullptr);
        }
        sigaction(SIGXFSZ, &m_previousFileSizeAction, nullptr);
        g_hasPendingTemporary = 0;
    }
    PendingTemporaryGuard(const PendingTemporaryGuard&) = delete;
    PendingTemporaryGuard& operator=(const PendingTemporaryGuard&) = delete;

private:
    static constexpr int kSignalCount = 4;
    static constexpr int kSignals[kSignalCount] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction m_previous[kSignalCount] {};
    struct sigaction m_previousFileSizeAction {};
    bool m_installed = false;
};

// The file that a replacement must really change: a symbolic link is
// followed, so that the file it points to gets the new bytes and the link
// stays a link.
std::string ResolveTarget(const std::string& target) {
    struct stat linkInfo;
    if (lstat(target.c_str(), &linkInfo) != 0 || !S_ISLNK(linkInfo.st_mode)) {
        return target;
    }
    char* resolved = realpath(target.c_str(), nullptr);
    if (resolved == nullptr) {
        return target;  // a dangling link: replaced as it is named
    }
    std::string result = resolved;
    std::free(resolved);
    return result;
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

mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool WriteAll(int fd, const unsigned char* data, size_t size, std::string& error) {
    size_t done = 0;
    while (done < size) {
        const ssize_t put = write(fd, data + done, size - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = SystemError("cannot write", errno);
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced (some
// file systems refuse) does not make the replacement fail.
void SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& contents,
                   std::string& error) {
    contents.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = SystemError("cannot open", errno);
        return false;
    }
    struct stat info;
    bool ok;
    if (fstat(fd, &info) != 0) {
        error = SystemError("cannot read", errno);
        ok = false;
    } else if (S_ISDIR(info.st_mode)) {
        error = "is a folder, not a file";
        ok = false;
    } else if (S_ISREG(info.st_mode)) {
        const uint64_t size = static_cast<uint64_t>(info.st_size);
        if (size > kMaxHeldFileSize) {
            error = TooLargeError(size);
            ok = false;
        } else {
            ok = ReadKnownSize(fd, size, contents, error);
        }
    } else {
        ok = ReadToEnd(fd, contents, error);
    }
    close(fd);
    if (!ok) {
        contents.clear();
    }
    return ok;
}

bool ReadStandardInput(std::vector<unsigned char>& contents, std::string& error) {
    contents.clear();
    return ReadToEnd(STDIN_FILENO, contents, error);
}

bool ReplaceFileWhole(const std::string& target, const unsigned char* data, size_t size,
                      std::string& error) {
    const std::string realTarget = ResolveTarget(target);
    std::string folder, name;
    SplitFolder(realTarget, folder, name);
    if (name.empty()) {
        error = "names a folder, not a file";
        return false;
    }

    std::string temporary = folder + "/." + name + ".tmp-XXXXXX";
    const int fd = mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0) {
        error = SystemError(("cannot create a file in folder '" + folder + "'").c_str(), errno);
        return false;
    }
    PendingTemporaryGuard guard(temporary);

    struct stat existing;
    if (stat(realTarget.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        // Only root may give a file away; anyone else keeps the new file as
        // their own and, like any copy, without set-user or set-group bits.
        const bool sameOwner = fchown(fd, existing.st_uid, existing.st_gid) == 0;
        fchmod(fd, existing.st_mode & (sameOwner ? 07777 : 0777));
    } else {
        fchmod(fd, NewFileMode());
    }

    bool ok = WriteAll(fd, data, size, error);
    if (ok && fsync(fd) != 0) {
        error = SystemError("cannot flush to the disk", errno);
        ok = false;
    }
    if (close(fd) != 0 && ok) {
        error = SystemError("cannot write", errno);
        ok = false;
    }
    if (ok && rename(temporary.c_str(), realTarget.c_str()) != 0) {
        error = SystemError("cannot replace", errno);
        ok = false;
    }
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

void UseBinaryStandardStreams() {}
