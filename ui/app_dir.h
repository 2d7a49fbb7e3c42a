// The application directory from the executable's full path, kept free of
// platform headers so that native tests can check it.
#pragma once

#include <string>

// Everything before the last backslash: "C:\Tools\Pack\app.exe" -> "C:\Tools\Pack",
// "D:\app.exe" -> "D:". A path without a backslash gives "", so resource
// paths built from it begin with the backslash of their tail.
inline std::string AppDirFromModulePath(const std::string& path) {
    std::string::size_type cut = path.rfind('\\');
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}
