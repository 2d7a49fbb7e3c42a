// What the seal, unseal and info commands say about sealed messages: why a
// picture cannot carry one, and how long a message it can.
#pragma once

#include <string>

#include "carrier_inspection.h"

// Why an inspected picture whose SealingVerdict is not kSafe cannot carry a
// sealed message, in words for the user.
std::string SealedCarrierRefusal(const CarrierInspection& inspection);

// The info command's line about sealed messages. It depends on the
// picture's headers alone, so it reads the same for a cover and for the
// same picture sealed: it cannot tell whether a sealed message is there.
std::string DescribeSealedCapacity(const CarrierInspection& inspection);
