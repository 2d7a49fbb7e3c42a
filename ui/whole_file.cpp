/*
 * Reads an open file whole into one new[] buffer and maps each way this can fail to a result,
 * which ReportWholeFileFailure turns into a message box naming the path.
 */
#include "whole_file.h"

#include <cstdint>
#include <new>

#include "command_messages.h"

WholeFileResult ReadWholeFile(CFile& file, BYTE*& bytes, int& length) {
    bytes = nullptr;
    length = 0;

    ULONGLONG size = file.GetLength();
    // Capping at INT32_MAX lets the size fit both the UINT passed to Read and the int length.
    if (size > static_cast<ULONGLONG>(INT32_MAX)) return WholeFileResult::TooLarge;
    // Seek returns the new position, so anything but 0 means the start was not reached.
    if (file.Seek(0, CFile::begin) != 0) return WholeFileResult::ReadFailed;

    auto count = static_cast<UINT>(size);
    // A zero-length buffer is still a buffer: an empty file is read successfully.
    BYTE* buffer = new (std::nothrow) BYTE[count ? count : 1];
    if (!buffer) return WholeFileResult::NoMemory;
    if (file.Read(buffer, count) != count) {
        delete[] buffer;
        return WholeFileResult::ReadFailed;
    }
    bytes = buffer;
    length = static_cast<int>(count);
    return WholeFileResult::Read;
}

void ReportWholeFileFailure(WholeFileResult result, const CString& path) {
    const char* text = nullptr;
    switch (result) {
        case WholeFileResult::TooLarge:
            text = kMsgFileTooLarge;
            break;
        case WholeFileResult::NoMemory:
            text = kMsgNotEnoughMemory;
            break;
        case WholeFileResult::ReadFailed:
            text = kMsgReadFailed;
            break;
        case WholeFileResult::Read:
            return;
    }
    AfxMessageBox(WithPath(text, path), MB_OK, 0);
}
