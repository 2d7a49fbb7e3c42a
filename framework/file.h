// CFile: a file opened by path, read and written whole or in parts. Failures
// are results, never exceptions: Open returns FALSE, Read returns the bytes
// actually read, Write returns FALSE unless everything was written.
#pragma once

#include <windows.h>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,      // create, or cut an existing file to length 0
        modeNoTruncate = 0x2000,  // with modeCreate: keep an existing file as it is
        typeBinary = 0x8000,      // files are always binary; accepted for the callers' sake
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens `path`. Without a share flag the file is opened exclusively.
    // ::GetLastError() then tells what CreateFile said: ERROR_ALREADY_EXISTS
    // after modeCreate found the file there.
    BOOL Open(LPCSTR path, UINT openFlags);
    // FALSE when the system could not close the file (its last writes may be
    // lost); TRUE also when no file was open.
    BOOL Close();

    ULONGLONG GetLength() const;
    UINT Read(void* buffer, UINT count);
    BOOL Write(const void* buffer, UINT count);
    // Makes sure everything written has reached the disk.
    BOOL Flush() { return ::FlushFileBuffers(m_hFile); }
    // Returns the new position, or (ULONGLONG)-1 on failure.
    ULONGLONG Seek(LONGLONG offset, UINT from);

    HANDLE m_hFile = INVALID_HANDLE_VALUE;
};
