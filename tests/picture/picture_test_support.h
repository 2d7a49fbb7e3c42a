// Shared set-up of the PNG tests.
#pragma once

#include <string>
#include <vector>

#include "png_codec.h"
#include "png_file.h"

// Reads a PNG with the codec under test; fails the test unless kOk.
Picture MustRead(const Bytes& file);
// Writes with the codec under test; fails the test unless kOk.
Bytes MustWrite(const Picture& picture);

// Changes every `step`-th colour sample by +1 or -1 (staying in 0..255),
// never alpha: what sealing does to a picture.
void NudgeColourSamples(Picture& picture, size_t step);

// The greatest difference between two equally long sample lists.
int LargestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);

// The text, colour and physical chunks of a full test file.
std::vector<Bytes> ChunksBeforeImage();
std::vector<Bytes> ChunksAfterImage();

std::string Describe(const PngResult& result);
