// Random messages, passwords and images for the property tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bytes.h"
#include "property_seed.h"
#include "record_layout.h"

// A value in [low, high].
size_t Between(Rng& rng, size_t low, size_t high);
// True with probability 1/n.
bool OneIn(Rng& rng, unsigned n);

// `length` random bytes, none of them zero (texts never hold one).
std::string RandomText(Rng& rng, size_t length);

// A message of exactly `length` bytes without zero bytes: usually random
// bytes, often ending in blanks and line breaks, now and then made of
// nothing else.
std::string RandomMessage(Rng& rng, size_t length);

// A password of 8 to 16 bytes, none of them zero. With `oneLine`, no line
// feed or carriage return either, so that it can be the first line of a
// password file.
std::string RandomPassword(Rng& rng, bool oneLine = false);

// A password that shares the first 8 bytes of `password` and has its own
// 0 to 8 bytes after them.
std::string SameFirstEight(Rng& rng, const std::string& password, bool oneLine = false);

// A password of the same length as `password` that differs from it in one
// of its first 8 bytes.
std::string DifferentFirstEight(Rng& rng, const std::string& password, bool oneLine = false);

// The text a reader gives back: without trailing blanks and line breaks.
std::string WithoutTrailingSpace(std::string text);

// The smallest image that takes a message of `length` bytes.
size_t SmallestImageFor(size_t length);

// Random image content, cut from one large random block made once.
Bytes RandomImage(Rng& rng, size_t length);
