// Reading and writing files as morvane-cli does: the few calls that differ
// per platform (file_io_posix.cpp, file_io_win.cpp) and what is built on
// them once (file_io_common.cpp). Replacing the output file is in
// file_replacement.h.
//
// Every failure comes back as false plus one line naming the cause; the
// caller puts the file name in front of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The largest image the tool works on: image lengths are signed 32-bit
// counts, so files of 2 GiB or more are refused before anything is read.
constexpr uint64_t kMaxHeldFileSize = 0x7FFFFFFF;

// What a name turned out to be when it was opened or looked at.
enum class FileKind { kRegular, kFolder, kCharacterDevice, kBlockDevice, kPipe, kSocket, kOther };

// "a folder", "a character device", ... for one-line refusals.
const char* DescribeFileKind(FileKind kind);

// An open file, pipe or device, closed when the object goes away (the
// standard streams stay open).
class OpenedFile {
public:
    OpenedFile() = default;
    ~OpenedFile() { Close(); }
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    bool IsOpen() const { return m_native != kClosed; }
    FileKind Kind() const { return m_kind; }
    // A regular file's size when it was opened; 0 for anything else.
    uint64_t Size() const { return m_size; }
    void Close();

    // The platform's descriptor or handle, for the platform's own code.
    intptr_t Native() const { return m_native; }
    void Adopt(intptr_t native, bool owned, FileKind kind, uint64_t size) {
        Close();
        m_native = native;
        m_owned = owned;
        m_kind = kind;
        m_size = size;
    }

private:
    static constexpr intptr_t kClosed = -1;  // -1 and INVALID_HANDLE_VALUE alike
    intptr_t m_native = kClosed;
    bool m_owned = false;
    FileKind m_kind = FileKind::kOther;
    uint64_t m_size = 0;
};

// --- Per platform ---------------------------------------------------------

// Opens `path` for reading, or standard input. Refuses nothing: the caller
// decides what it takes from the kind.
bool OpenForReading(const std::string& path, OpenedFile& file, std::string& error);
void OpenStandardInput(OpenedFile& file);

// One read of at most `count` bytes: at `offset`, or at the current
// position when `offset` is negative. `got` is 0 at the end of the input.
bool ReadChunk(OpenedFile& file, int64_t offset, unsigned char* buffer, size_t count, size_t& got,
               std::string& error);

// Writes all `size` bytes at `offset`.
bool WriteAllAt(OpenedFile& file, uint64_t offset, const unsigned char* data, size_t size,
                std::string& error);

// Copies `size` bytes from `from` at `fromOffset` to `to` at `toOffset`, in
// the kernel where the platform can (CopyByChunks otherwise). Fails when
// `from` ends early. On failure `readFailed` tells whether reading `from`
// (rather than writing `to`) failed.
bool CopyBetweenFiles(OpenedFile& from, uint64_t fromOffset, OpenedFile& to, uint64_t toOffset,
                      uint64_t size, std::string& error, bool& readFailed);

// Prepares the process at start-up: binary standard streams where the
// platform has a text mode; on POSIX a closed standard stream reopened on
// the null device (read-only), so that no file the tool opens takes its
// place and a write to a closed standard output fails and is reported; and
// a write past the file size limit (ulimit -f) or to a pipe without reader
// fails and is reported instead of ending the process by a signal.
void PrepareProcess();

// The line break this platform's text files use after a printed message.
extern const char kPlatformLineBreak[];

// --- Built on those, once -------------------------------------------------

// The one read loop: reads until `count` bytes, the end of the input, or a
// chunk that holds `stopByte` (when it is 0..255); `got` says how many
// arrived. At `offset`, or from where the input stands when it is negative.
bool ReadInto(OpenedFile& file, int64_t offset, unsigned char* buffer, size_t count, int stopByte,
              size_t& got, std::string& error);

// Reads exactly `count` bytes at `offset`; a file that ends before is
// reported as having changed while it was read.
bool ReadExactlyAt(OpenedFile& file, uint64_t offset, unsigned char* buffer, size_t count,
                   std::string& error);

// Reads from where the input stands into `bytes` until `limit` bytes, the
// end, or a chunk that holds `stopByte`; `bytes` grows as data arrives (never
// beyond `limit`), so a device without end costs at most `limit` bytes.
bool ReadUpTo(OpenedFile& file, size_t limit, int stopByte, std::string& bytes, std::string& error);

// The buffered copy: what CopyBetweenFiles does where the kernel cannot.
bool CopyByChunks(OpenedFile& from, uint64_t fromOffset, OpenedFile& to, uint64_t toOffset,
                  uint64_t size, std::string& error, bool& readFailed);

// Writes `bytes` to standard output and flushes it; false with `error` when
// the output cannot be written (a closed pipe, a full disk).
bool WriteStandardOutput(const std::string& bytes, std::string& error);
