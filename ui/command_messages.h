// The texts the main window's commands show. "%s" in a text stands for the
// full path of the file concerned (see WithPath).
#pragma once

#include "framework.h"

extern const char kMsgEmptyMessageBox[];   // "There is no text to curtain"
extern const char kMsgOperationAborted[];  // "Operation aborted .." + five blanks

// Files the commands cannot hold or move whole.
extern const char kMsgFileTooLarge[];     // the file is 2 GB or more
extern const char kMsgNotEnoughMemory[];  // its bytes cannot be allocated
extern const char kMsgReadFailed[];       // opened, but reading stopped short
extern const char kMsgSaveFailed[];       // the image was not saved; then the system's reason
extern const char kMsgOpenFailed[];       // the file could not be opened; then the system's reason
extern const char kMsgImageReadOnly[];    // an image file with the read-only attribute

// `text` with its first "%s" replaced by `path`.
CString WithPath(const char* text, const CString& path);
// WithPath, then the next "%s" replaced by the system's text for `error`.
CString WithPathAndReason(const char* text, const CString& path, DWORD error);
