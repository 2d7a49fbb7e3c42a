// morvane-sample-bmp OUT WIDTH HEIGHT: writes a sample 24-bit bitmap to try
// morvane-cli on (used by the demo and the tests).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "file_replacement.h"
#include "sample_bitmap.h"

namespace {

bool ParseSide(const char* text, int32_t& side) {
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 1 || value > kMaxSampleSide) {
        return false;
    }
    side = static_cast<int32_t>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int32_t width = 0;
    int32_t height = 0;
    if (argc != 4 || !ParseSide(argv[2], width) || !ParseSide(argv[3], height)) {
        std::fprintf(stderr,
                     "Usage: morvane-sample-bmp OUT WIDTH HEIGHT\n"
                     "Writes a 24-bit bitmap of WIDTH x HEIGHT pixels (1 to %d each) to OUT.\n",
                     static_cast<int>(kMaxSampleSide));
        return 1;
    }
    const std::vector<unsigned char> file = MakeSampleBitmap(width, height);
    std::string error;
    if (!ReplaceFileWhole(argv[1], file.data(), file.size(), error)) {
        std::fprintf(stderr, "morvane-sample-bmp: %s: %s\n", argv[1], error.c_str());
        return 2;
    }
    std::printf("Wrote %s: %d x %d pixels, %lu bytes.\n", argv[1], static_cast<int>(width),
                static_cast<int>(height), static_cast<unsigned long>(file.size()));
    return 0;
}
