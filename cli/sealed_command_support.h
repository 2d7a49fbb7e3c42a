// What the seal, unseal and info commands share about sealed messages: why
// a picture cannot carry one, and how long a message it can.
#pragma once

#include <string>
#include <vector>

#include "bitmap_samples.h"

// Why a picture that InspectBitmapCarrier refused cannot carry a sealed
// message, in words for the user.
std::string CarrierRefusal(SampleCarrier carrier);

// The info command's line about sealed messages. It depends on the
// picture's headers alone, so it reads the same for a cover and for the
// same picture sealed: it cannot tell whether a sealed message is there.
std::string DescribeSealedCapacity(const std::vector<unsigned char>& image);
