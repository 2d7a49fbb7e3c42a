#include "property_seed.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

uint64_t DrawSeed() {
    const char* text = std::getenv("MORVANE_SEED");
    if (text != nullptr && *text != '\0') {
        char* end = nullptr;
        const uint64_t seed = std::strtoull(text, &end, 0);
        if (end == nullptr || *end != '\0') {
            std::fprintf(stderr, "MORVANE_SEED='%s' is not a number\n", text);
            std::exit(2);
        }
        return seed;
    }
    std::random_device device;
    const uint64_t entropy = (uint64_t(device()) << 32) ^ device();
    const uint64_t now = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    return entropy ^ now;
}

// FNV-1a: stable across compilers and runs, unlike std::hash.
uint64_t NameHash(const char* name) {
    uint64_t hash = 14695981039346656037ull;
    for (const char* p = name; *p != '\0'; ++p) {
        hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
    }
    return hash;
}

}  // namespace

uint64_t PropertySeed() {
    static const uint64_t seed = DrawSeed();
    return seed;
}

Rng MakeRng(const char* testName) {
    const uint64_t seed = PropertySeed();
    const uint64_t name = NameHash(testName);
    std::seed_seq sequence{uint32_t(seed), uint32_t(seed >> 32), uint32_t(name),
                           uint32_t(name >> 32)};
    return Rng(sequence);
}
