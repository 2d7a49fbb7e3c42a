// Runs the property tests after printing the seed they use.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>

#include "message_sink.h"
#include "property_seed.h"

namespace {

// Prints the seed when the tests start (not when they are only listed).
class SeedPrinter : public ::testing::Environment {
public:
    void SetUp() override {
        std::printf("property tests: seed %" PRIu64 " (repeat with MORVANE_SEED=%" PRIu64 ")\n",
                    PropertySeed(), PropertySeed());
        std::fflush(stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new SeedPrinter);
    // The core's messages ("Image is very small." and the like) are expected
    // on the failure paths these tests take; the tests judge by results.
    SetMessageSink(nullptr);
    return RUN_ALL_TESTS();
}
