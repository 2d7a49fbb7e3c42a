// What the seal, unseal and info commands say about sealed messages: why a
// picture cannot carry one, and how long a message it can.
#pragma once

#include <string>

#include "carrier_inspection.h"
#include "png_structure.h"

// Why an inspected picture whose SealingVerdict is not kSafe cannot carry a
// sealed message, in words for the user.
std::string SealedCarrierRefusal(const CarrierInspection& inspection);

// The info command's line about sealed messages. It depends on the
// picture's headers alone, so it reads the same for a cover and for the
// same picture sealed: it cannot tell whether a sealed message is there.
std::string DescribeSealedCapacity(const CarrierInspection& inspection);

// The same for a PNG file that ScanPng judged (`scan`, `structure`).
std::string DescribePngSealedCapacity(const PngResult& scan, const PngStructure& structure);

// The info command's format line for a PNG file: "PNG picture, 96 x 64
// pixels, RGB, 8 bits per sample" (", interlaced" when it is), or why its
// header cannot be read.
std::string DescribePng(const PngResult& scan, const PngStructure& structure);
