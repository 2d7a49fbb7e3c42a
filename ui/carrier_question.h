// The window's side of the check before hiding: shows the question that
// WarningBeforeHiding chose and, after a Yes, swaps the image buffer for a
// plain bitmap of the same picture.
#pragma once

#include <cstddef>

#include "framework.h"

enum class CarrierAnswer {
    kStop,       // Cancel: nothing happens
    kAsItIs,     // hide in the image buffer as it is (also when nothing was asked)
    kPlainCopy,  // Yes: hide in a plain bitmap of the picture
};

// Asks, when hiding a message of `messageLength` bytes in the image (read
// from `path`) would harm it, what to do.
CarrierAnswer AskBeforeHiding(const BYTE* image, int length, size_t messageLength,
                              const CString& path);

// Replaces the image buffer (new BYTE[]) by its plain bitmap copy, which
// AskBeforeHiding found can be made. Without memory for the copy, throws
// std::bad_alloc and leaves the buffer as it is.
void MakeImagePlain(BYTE*& image, int& length);
