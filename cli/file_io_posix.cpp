// The platform part of file_io.h on POSIX: read(2)/pread(2), one write
// loop, and copy_file_range(2) for copies in the kernel.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "file_io.h"
#include "file_kind_posix.h"

const char kPlatformLineBreak[] = "\n";

namespace {

std::string SystemError(const char* what, int errorNumber) {
    return std::string(what) + ": " + std::strerror(errorNumber);
}

void AdoptDescriptor(OpenedFile& file, int fd, bool owned) {
    struct stat info;
    if (fstat(fd, &info) != 0) {
        file.Adopt(fd, owned, FileKind::kOther, 0);
        return;
    }
    const FileKind kind = FileKindOfMode(info.st_mode);
    file.Adopt(fd, owned, kind,
               kind == FileKind::kRegular ? static_cast<uint64_t>(info.st_size) : 0);
}

// Reads of more than this are split: Linux moves at most about 2 GiB per
// call anyway.
constexpr size_t kLargestIo = size_t{1} << 30;

}  // namespace

void OpenedFile::Close() {
    if (m_native != kClosed && m_owned) {
        close(static_cast<int>(m_native));
    }
    m_native = kClosed;
    m_owned = false;
    m_kind = FileKind::kOther;
    m_size = 0;
}

bool OpenForReading(const std::string& path, OpenedFile& file, std::string& error) {
    // O_NONBLOCK for the open only: opening a FIFO without a writer would
    // otherwise wait for one forever.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        error = SystemError("cannot open", errno);
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) {
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    AdoptDescriptor(file, fd, true);
    return true;
}

void OpenStandardInput(OpenedFile& file) { AdoptDescriptor(file, STDIN_FILENO, false); }

bool ReadChunk(OpenedFile& file, int64_t offset, unsigned char* buffer, size_t count, size_t& got,
               std::string& error) {
    const int fd = static_cast<int>(file.Native());
    const size_t want = count < kLargestIo ? count : kLargestIo;
    for (;;) {
        const ssize_t n = offset < 0 ? read(fd, buffer, want)
                                     : pread(fd, buffer, want, static_cast<off_t>(offset));
        if (n >= 0) {
            got = static_cast<size_t>(n);
            return true;
        }
        if (errno != EINTR) {
            error = SystemError("cannot read", errno);
            return false;
        }
    }
}

bool WriteAllAt(OpenedFile& file, uint64_t offset, const unsigned char* data, size_t size,
                std::string& error) {
    const int fd = static_cast<int>(file.Native());
    size_t done = 0;
    while (done < size) {
        const size_t want = size - done < kLargestIo ? size - done : kLargestIo;
        const ssize_t put = pwrite(fd, data + done, want, static_cast<off_t>(offset + done));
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

bool CopyBetweenFiles(OpenedFile& from, uint64_t fromOffset, OpenedFile& to, uint64_t toOffset,
                      uint64_t size, std::string& error, bool& readFailed) {
    loff_t in = static_cast<loff_t>(fromOffset);
    loff_t out = static_cast<loff_t>(toOffset);
    uint64_t done = 0;
    while (done < size) {
        const uint64_t left = size - done;
        const ssize_t copied =
            copy_file_range(static_cast<int>(from.Native()), &in, static_cast<int>(to.Native()),
                            &out, left < kLargestIo ? static_cast<size_t>(left) : kLargestIo, 0);
        if (copied > 0) {
            done += static_cast<uint64_t>(copied);
            continue;
        }
        if (copied == 0) {
            error = "the file became shorter while it was read";
            readFailed = true;
            return false;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == ENOSYS || errno == EXDEV || errno == EINVAL || errno == EOPNOTSUPP ||
            errno == ENOTSUP || errno == EPERM || errno == ETXTBSY) {
            // This kernel or these file systems cannot copy in the kernel:
            // the rest goes through a buffer.
            return CopyByChunks(from, fromOffset + done, to, toOffset + done, size - done, error,
                                readFailed);
        }
        readFailed = errno != ENOSPC && errno != EFBIG && errno != EDQUOT;
        error = SystemError(readFailed ? "cannot read" : "cannot write", errno);
        return false;
    }
    return true;
}

void PrepareProcess() {
    signal(SIGXFSZ, SIG_IGN);
    // A reader that has gone away makes a write fail (EPIPE) and be
    // reported, rather than end the tool with nothing said.
    signal(SIGPIPE, SIG_IGN);
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) {
            continue;
        }
        // Read-only: a closed standard output stays unwritable, and a write
        // to it fails instead of vanishing.
        const int opened = open("/dev/null", O_RDONLY | O_NOCTTY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}
