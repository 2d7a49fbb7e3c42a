// Whether a bitmap file's headers describe pixels that lie inside the file.
// The platform's bitmap loader trusts the headers and reads wherever they
// point, so a truncated or lying file could make it read past the end of
// the file's mapping and end the program; such a file is treated as one that
// holds no loadable bitmap. Free of platform headers for the native tests.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bitmap_header.h"  // kBitmapHeadBytes: the header bytes the check needs

// `head` holds the first min(kBitmapHeadBytes, fileSize) bytes of a file of
// `fileSize` bytes. True when it starts with a file header and an info header
// (or an OS/2 core header) of a kind the loader knows, and its colour table
// and pixel rows all end within the file.
bool BitmapFitsInFile(const unsigned char* head, size_t headLength, uint64_t fileSize);
