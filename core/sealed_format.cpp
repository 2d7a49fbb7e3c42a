#include "sealed_format.h"

namespace sealed {

const char kEncryptionLabel[] = "Morvane sealed 1 encryption";
const char kPlacementLabel[] = "Morvane sealed 1 placement";
const char kHeaderMaskLabel[] = "Morvane sealed 1 header";
const char kFixedPositionsKey[] = "Morvane sealed 1 fixed positions";
static_assert(sizeof kFixedPositionsKey - 1 == kAes256KeyBytes, "an AES-256 key is 32 bytes");

}  // namespace sealed
