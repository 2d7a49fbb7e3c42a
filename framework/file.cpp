#include "file.h"

BOOL CFile::Open(LPCSTR path, UINT openFlags) {
    Close();

    DWORD access = 0;
    switch (openFlags & 0x3) {
        case modeRead:
            access = GENERIC_READ;
            break;
        case modeWrite:
            access = GENERIC_WRITE;
            break;
        case modeReadWrite:
            access = GENERIC_READ | GENERIC_WRITE;
            break;
        default:
            return FALSE;
    }

    DWORD share = 0;
    switch (openFlags & 0x70) {
        case shareDenyWrite:
            share = FILE_SHARE_READ;
            break;
        case shareDenyRead:
            share = FILE_SHARE_WRITE;
            break;
        case shareDenyNone:
            share = FILE_SHARE_READ | FILE_SHARE_WRITE;
            break;
        default:  // no share flag, or shareExclusive
            share = 0;
            break;
    }

    DWORD disposition = !(openFlags & modeCreate)      ? OPEN_EXISTING
                        : (openFlags & modeNoTruncate) ? OPEN_ALWAYS
                                                       : CREATE_ALWAYS;
    m_hFile =
        ::CreateFileA(path, access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return m_hFile != INVALID_HANDLE_VALUE;
}

BOOL CFile::Close() {
    BOOL closed = m_hFile == INVALID_HANDLE_VALUE || ::CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    return closed;
}

ULONGLONG CFile::GetLength() const {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size)) return 0;
    return static_cast<ULONGLONG>(size.QuadPart);
}

UINT CFile::Read(void* buffer, UINT count) {
    // ReadFile may return fewer bytes than asked for; keep reading to the end.
    auto* bytes = static_cast<BYTE*>(buffer);
    UINT total = 0;
    while (total < count) {
        DWORD got = 0;
        if (!::ReadFile(m_hFile, bytes + total, count - total, &got, nullptr) || got == 0) break;
        total += got;
    }
    return total;
}

BOOL CFile::Write(const void* buffer, UINT count) {
    auto* bytes = static_cast<const BYTE*>(buffer);
    UINT total = 0;
    while (total < count) {
        DWORD put = 0;
        if (!::WriteFile(m_hFile, bytes + total, count - total, &put, nullptr) || put == 0)
            return FALSE;
        total += put;
    }
    return TRUE;
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    DWORD method = from == end ? FILE_END : from == current ? FILE_CURRENT : FILE_BEGIN;
    if (!::SetFilePointerEx(m_hFile, distance, &position, method))
        return static_cast<ULONGLONG>(-1);
    return static_cast<ULONGLONG>(position.QuadPart);
}
