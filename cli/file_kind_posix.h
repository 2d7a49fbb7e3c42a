// What kind of file a POSIX mode names, for the file and the replacement
// code alike.
#pragma once

#include <sys/stat.h>

#include "file_io.h"

inline FileKind FileKindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::kRegular;
    if (S_ISDIR(mode)) return FileKind::kFolder;
    if (S_ISCHR(mode)) return FileKind::kCharacterDevice;
    if (S_ISBLK(mode)) return FileKind::kBlockDevice;
    if (S_ISFIFO(mode)) return FileKind::kPipe;
    if (S_ISSOCK(mode)) return FileKind::kSocket;
    return FileKind::kOther;
}
