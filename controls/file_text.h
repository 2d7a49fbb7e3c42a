// Reads a small text file named by a UTF-16 path (as a BSTR carries it).
#pragma once

#include <windows.h>

#include <string>

// Reads the whole file into *out. Fails with the Win32 error as an HRESULT
// when the file cannot be opened or read, and with
// HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE) when it is larger than `maxBytes`.
HRESULT ReadSmallFile(const wchar_t* path, DWORD maxBytes, std::string* out);
