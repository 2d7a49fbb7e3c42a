// The core works on byte strings, the windows on CString: both hold the same
// bytes, zero bytes included.
#pragma once

#include <string>

#include "framework.h"

inline std::string ToBytes(const CString& text) {
    return std::string(static_cast<LPCSTR>(text), static_cast<size_t>(text.GetLength()));
}

inline CString FromBytes(const std::string& bytes) {
    return CString(bytes.data(), static_cast<int>(bytes.size()));
}
