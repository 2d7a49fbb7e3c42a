/*
 * Reads a whole file, up to a size limit, into a byte string, turning each Win32 failure into an
 * HRESULT.
 */
#include "file_text.h"

namespace {

// Falls back to E_FAIL when no error code is set, so a failure is never reported as success.
HRESULT LastErrorResult() {
    DWORD error = GetLastError();
    return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

}  // namespace

HRESULT ReadSmallFile(const wchar_t* path, DWORD maxBytes, std::string* out) {
    if (!path || !*path) return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LastErrorResult();

    HRESULT result = S_OK;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size)) {
        result = LastErrorResult();
    } else if (size.QuadPart > maxBytes) {
        result = HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE);
    } else {
        out->assign(static_cast<size_t>(size.QuadPart), '\0');
        DWORD read = 0;
        // An empty file skips ReadFile and leaves *out empty; a read shorter than the size fails
        // with ERROR_HANDLE_EOF.
        if (size.QuadPart > 0 &&
            !ReadFile(file, &(*out)[0], static_cast<DWORD>(size.QuadPart), &read, nullptr))
            result = LastErrorResult();
        else if (read != size.QuadPart)
            result = HRESULT_FROM_WIN32(ERROR_HANDLE_EOF);
    }
    CloseHandle(file);
    return result;
}
