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
extern const char kMsgSaveFailed[];       // the new image could not replace the chosen file

// `text` with its "%s" replaced by `path`.
CString WithPath(const char* text, const CString& path);
