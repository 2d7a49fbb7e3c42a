// The parts of file_io.h that standard C++ covers on every platform.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "file_io.h"

bool WriteStandardOutput(const std::string& bytes, std::string& error) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) {
        error = std::string("cannot write to standard output: ") + std::strerror(errno);
        return false;
    }
    if (std::fflush(stdout) != 0) {
        error = std::string("cannot write to standard output: ") + std::strerror(errno);
        return false;
    }
    return true;
}
