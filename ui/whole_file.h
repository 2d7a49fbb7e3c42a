// Reading a file whole into memory, as the commands do: one buffer of the
// file's full length, or a clear reason why it could not be had.
#pragma once

#include "framework.h"

enum class WholeFileResult {
    Read,        // `bytes` holds the whole file (new BYTE[], owned by the caller)
    TooLarge,    // 2 GiB or more: the image length is a signed 32-bit count
    NoMemory,    // the buffer could not be allocated
    ReadFailed,  // the file was open but could not be read to its end
};

// Reads the open `file` from its start. On anything but Read, `bytes` is null
// and `length` 0. Never throws.
WholeFileResult ReadWholeFile(CFile& file, BYTE*& bytes, int& length);

// Shows the message box for a result other than Read, naming `path`.
void ReportWholeFileFailure(WholeFileResult result, const CString& path);
