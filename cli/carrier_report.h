// What the info and hide commands say about a carrier: its format, and
// what hiding would do to it (carrier_inspection.h), in words.
#pragma once

#include <cstdint>
#include <string>

#include "carrier_inspection.h"
#include "plain_bitmap.h"

// "Windows bitmap, 124-byte header, 20 x 10 pixels, 24 bits per pixel,
// uncompressed, rows of 60 bytes from byte 138, bottom-up"; "PNG picture".
std::string DescribeCarrier(const CarrierInspection& inspection);

// The verdict for a message of `messageLength` bytes, for info: "safe: ...".
// `plainCopy` tells whether hide --plain-header could help
// (CheckPlainBitmap).
std::string DescribeVerdict(const CarrierInspection& inspection, uint64_t messageLength,
                            PlainBitmapResult plainCopy);

// What hiding a message of `messageLength` bytes would damage, for hide's
// refusal: "hiding would change this bitmap's 124-byte header ...".
std::string DamageText(const CarrierInspection& inspection, uint64_t messageLength);

// The way out of that refusal: the options (--plain-header, --force) or
// the other steps that avoid the damage.
std::string WayOutText(const CarrierInspection& inspection, uint64_t messageLength,
                       PlainBitmapResult plainCopy);
