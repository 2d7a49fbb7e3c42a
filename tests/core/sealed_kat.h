// The sealed known-answer files (tests/data/sealed-kat-cover.bmp and
// tests/data/sealed-kat.bmp), compiled into the tests so that every build,
// the Windows one under Wine included, checks the same bytes; and the
// inputs that turn the first into the second. make_sealed_kat writes them.
#pragma once

#include <cstddef>

extern const unsigned char kSealedKatCover[];
extern const size_t kSealedKatCoverSize;
extern const unsigned char kSealedKatSealed[];
extern const size_t kSealedKatSealedSize;

// The cover: PictureBitmap(37, 29, 24, kSealedKatSeed): 37 pixels make a
// row of 111 bytes and one byte of padding.
constexpr int kSealedKatWidth = 37;
constexpr int kSealedKatHeight = 29;
constexpr unsigned kSealedKatSeed = 1207;
// Sealed with the randomness 00 01 02 03 ... (CountingRandom).
constexpr char kSealedKatPassPhrase[] = "correct horse battery staple";
constexpr char kSealedKatMessage[] = "Meet at the mill at six; bring the blue lantern.\n";
