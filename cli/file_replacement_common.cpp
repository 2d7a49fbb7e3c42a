// The part of file_replacement.h that is the same on every platform.
#include "file_replacement.h"

bool ReplaceFileWhole(const std::string& out, const unsigned char* data, size_t size,
                      std::string& error) {
    ReplacementTarget target;
    if (!CheckReplacementTarget(out, target, error)) {
        return false;
    }
    Replacement replacement(target);
    return replacement.Begin(error) && WriteAllAt(replacement.File(), 0, data, size, error) &&
           replacement.Commit(error);
}
