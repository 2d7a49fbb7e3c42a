// Blowfish's initial P-array and S-boxes (the hexadecimal digits of pi),
// shared read-only by every CBlowfish. Generated into blowfish_tables.cpp by
// scripts/gen-blowfish-tables.py.
#pragma once

#include <cstdint>

extern const uint32_t kBlowfishInitialP[18];
extern const uint32_t kBlowfishInitialS[4][256];
