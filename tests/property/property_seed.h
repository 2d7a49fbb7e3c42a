// The seed of the property tests. Every run draws a fresh seed unless the
// environment variable MORVANE_SEED gives one (decimal or 0x-hex); the seed
// is printed before the first test, so any failing run can be repeated
// exactly with MORVANE_SEED=<seed>.
#pragma once

#include <cstdint>
#include <random>

using Rng = std::mt19937_64;

// The run's seed (read or drawn once per process).
uint64_t PropertySeed();

// A generator for one test, derived from the run's seed and the test's name,
// so that a test draws the same cases whichever other tests run with it.
Rng MakeRng(const char* testName);
