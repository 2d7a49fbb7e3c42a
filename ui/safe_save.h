// Saving a whole file so that the file already there is never lost: the new
// bytes go to a temporary file in the same folder, which then replaces the
// target in one rename. Until that rename succeeds the target keeps its old
// bytes; after a failure no temporary file is left behind.
#pragma once

#include <windows.h>

enum class SafeSaveResult {
    Saved,        // the target now holds exactly the new bytes
    CannotOpen,   // the target cannot be created or opened for reading and
                  // writing (missing folder, read-only, held by another
                  // program); nothing was written anywhere
    WriteFailed,  // the target could be opened, but the new bytes could not be
                  // written or put in its place; the target is as it was
};

// On failure `systemError` holds the system's error code of the step that
// failed (what GetLastError said then).
SafeSaveResult SaveFileSafely(LPCSTR path, const BYTE* bytes, DWORD length, DWORD& systemError);
