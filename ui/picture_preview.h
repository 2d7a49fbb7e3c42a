// A PNG picture as the window's picture control shows it: decoded by the
// picture layer (WIC) and stretched into a bitmap of the given size, as a
// bitmap file is.
#pragma once

#include <cstddef>

#include "framework.h"

// A new DIB section of `width` x `height` pixels showing the PNG file in
// `file`, or null when it is no PNG the picture layer reads.
HBITMAP PngPreviewBitmap(const BYTE* file, size_t length, int width, int height);

// The same for the file at `path` (null when it is no PNG, or unreadable).
HBITMAP PngPreviewOfFile(const CString& path, int width, int height);
