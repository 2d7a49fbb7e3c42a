// Pure helpers over the executable's path, kept free of platform headers so
// that native tests can check them.
#pragma once

#include <string>

// The application title the framework derives from the executable's path:
// its file name without the extension ("C:\Tools\Morvane.exe" -> "Morvane").
inline std::string AppTitleFromModulePath(const std::string& path) {
    std::string::size_type slash = path.find_last_of("\\/");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}
