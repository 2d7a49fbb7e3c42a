// The parts of file_io.h built on the platform's calls: the one read loop,
// bounded reads, and the buffered copy.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "file_io.h"

namespace {

// Reads of regular files and streams go in pieces of at most this size, so
// that a stop byte ends the read early and a copy needs only this buffer.
constexpr size_t kChunk = size_t{1} << 20;

}  // namespace

const char* DescribeFileKind(FileKind kind) {
    switch (kind) {
        case FileKind::kRegular:
            return "a regular file";
        case FileKind::kFolder:
            return "a folder";
        case FileKind::kCharacterDevice:
            return "a character device";
        case FileKind::kBlockDevice:
            return "a block device";
        case FileKind::kPipe:
            return "a pipe";
        case FileKind::kSocket:
            return "a socket";
        case FileKind::kOther:
            break;
    }
    return "not a regular file";
}

bool ReadInto(OpenedFile& file, int64_t offset, unsigned char* buffer, size_t count, int stopByte,
              size_t& got, std::string& error) {
    got = 0;
    while (got < count) {
        const size_t want = count - got < kChunk ? count - got : kChunk;
        size_t part = 0;
        const int64_t at = offset < 0 ? -1 : offset + static_cast<int64_t>(got);
        if (!ReadChunk(file, at, buffer + got, want, part, error)) {
            return false;
        }
        if (part == 0) {
            break;  // the end of the input
        }
        const bool stop = stopByte >= 0 && std::memchr(buffer + got, stopByte, part) != nullptr;
        got += part;
        if (stop) {
            break;
        }
    }
    return true;
}

bool ReadExactlyAt(OpenedFile& file, uint64_t offset, unsigned char* buffer, size_t count,
                   std::string& error) {
    size_t got = 0;
    if (!ReadInto(file, static_cast<int64_t>(offset), buffer, count, -1, got, error)) {
        return false;
    }
    if (got < count) {
        error = "the file became shorter while it was read";
        return false;
    }
    return true;
}

bool ReadUpTo(OpenedFile& file, size_t limit, int stopByte, std::string& bytes,
              std::string& error) {
    bytes.clear();
    // A regular file's size is known: one buffer of the right size (one
    // more byte sees the end at once). A stream grows in steps, so a device
    // that never ends costs at most `limit`.
    size_t step = 65536;
    if (file.Kind() == FileKind::kRegular) {
        step = file.Size() < limit ? static_cast<size_t>(file.Size()) + 1 : limit;
    }
    while (bytes.size() < limit) {
        const size_t want = limit - bytes.size() < step ? limit - bytes.size() : step;
        const size_t before = bytes.size();
        bytes.resize(before + want);
        size_t got = 0;
        const bool ok = ReadInto(file, -1, reinterpret_cast<unsigned char*>(&bytes[before]), want,
                                 stopByte, got, error);
        bytes.resize(before + got);
        if (!ok) {
            return false;
        }
        if (got < want || (stopByte >= 0 &&
                           bytes.find(static_cast<char>(stopByte), before) != std::string::npos)) {
            break;
        }
        step = bytes.size();  // doubles the buffer, as a vector would
    }
    return true;
}

bool CopyByChunks(OpenedFile& from, uint64_t fromOffset, OpenedFile& to, uint64_t toOffset,
                  uint64_t size, std::string& error, bool& readFailed) {
    std::vector<unsigned char> buffer(static_cast<size_t>(size < kChunk ? size : kChunk));
    uint64_t done = 0;
    while (done < size) {
        const size_t want =
            size - done < buffer.size() ? static_cast<size_t>(size - done) : buffer.size();
        readFailed = !ReadExactlyAt(from, fromOffset + done, buffer.data(), want, error);
        if (readFailed || !WriteAllAt(to, toOffset + done, buffer.data(), want, error)) {
            return false;
        }
        done += want;
    }
    return true;
}

bool WriteStandardOutput(const std::string& bytes, std::string& error) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        error = std::string("cannot write to standard output: ") + std::strerror(errno);
        return false;
    }
    if (std::fflush(stdout) != 0) {
        error = std::string("cannot write to standard output: ") + std::strerror(errno);
        return false;
    }
    return true;
}
