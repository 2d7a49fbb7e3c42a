// Where a sealed message's bits go: the fixed positions and the keyed
// shuffle of all other samples.
#include "sealed_placement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform_crypto.h"
#include "sealed_format.h"

namespace {

TEST(SealedPlacement, FixedPositionsTakeOneSampleInEachStratumAndNeverTouch) {
    for (const uint32_t samples : {288u, 289u, 1000u, 3219u, 921600u, 0x7FFFFFFFu}) {
        SCOPED_TRACE(samples);
        std::vector<uint32_t> fixed;
        ASSERT_TRUE(FixedSamplePositions(PlatformCrypto(), samples, fixed));
        ASSERT_EQ(fixed.size(), 144u);
        for (uint32_t i = 0; i < 144; ++i) {
            EXPECT_GE(fixed[i], uint64_t{i} * samples / 144);
            EXPECT_LT(fixed[i], uint64_t{i + 1} * samples / 144);
            if (i > 0) {
                EXPECT_GT(fixed[i], fixed[i - 1] + 1);
            }
        }
        // Public: the same for every picture of this size.
        std::vector<uint32_t> again;
        ASSERT_TRUE(FixedSamplePositions(PlatformCrypto(), samples, again));
        EXPECT_EQ(again, fixed);
    }
    std::vector<uint32_t> fixed;
    EXPECT_FALSE(FixedSamplePositions(PlatformCrypto(), 287, fixed));
}

std::vector<uint32_t> KeyedOrder(unsigned char keyByte, uint32_t samples,
                                 const std::vector<uint32_t>& fixed, size_t count) {
    unsigned char key[kAes256KeyBytes] = {keyByte};
    SealedStream stream(PlatformCrypto(), key);
    KeyedSamplePositions keyed(stream, samples, fixed);
    std::vector<uint32_t> order;
    uint32_t sample = 0;
    while (order.size() < count && keyed.Next(sample)) {
        order.push_back(sample);
    }
    return order;
}

TEST(SealedPlacement, TheKeyedShuffleVisitsEveryFreeSampleOnce) {
    const uint32_t samples = 1000;
    std::vector<uint32_t> fixed;
    ASSERT_TRUE(FixedSamplePositions(PlatformCrypto(), samples, fixed));
    std::vector<uint32_t> order = KeyedOrder(1, samples, fixed, samples);
    ASSERT_EQ(order.size(), samples - 144u);  // and then no more
    std::vector<uint32_t> free;
    for (uint32_t i = 0; i < samples; ++i) {
        if (!std::binary_search(fixed.begin(), fixed.end(), i)) {
            free.push_back(i);
        }
    }
    EXPECT_NE(order, free);  // shuffled
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, free);
}

TEST(SealedPlacement, TheOrderDependsOnTheKeyAndOnNothingElse) {
    const uint32_t samples = 921600;
    std::vector<uint32_t> fixed;
    ASSERT_TRUE(FixedSamplePositions(PlatformCrypto(), samples, fixed));
    const std::vector<uint32_t> first = KeyedOrder(1, samples, fixed, 5000);
    EXPECT_EQ(KeyedOrder(1, samples, fixed, 5000), first);
    const std::vector<uint32_t> other = KeyedOrder(2, samples, fixed, 5000);
    size_t same = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        same += first[i] == other[i];
    }
    EXPECT_LT(same, 5u);
    // Spread over the whole picture: every tenth of it gets about a tenth.
    size_t perTenth[10] = {};
    for (const uint32_t sample : first) {
        ++perTenth[sample / (samples / 10)];
    }
    for (const size_t count : perTenth) {
        EXPECT_GT(count, 400u);
        EXPECT_LT(count, 600u);
    }
}

TEST(SealedPlacement, UniformDrawsCoverTheirRangeAndNoMore) {
    unsigned char key[kAes256KeyBytes] = {7};
    SealedStream stream(PlatformCrypto(), key);
    size_t seen[6] = {};
    uint32_t value = 0;
    for (int i = 0; i < 6000; ++i) {
        ASSERT_TRUE(stream.Uniform(6, value));
        ASSERT_LT(value, 6u);
        ++seen[value];
    }
    for (const size_t count : seen) {
        EXPECT_GT(count, 850u);
        EXPECT_LT(count, 1150u);
    }
    ASSERT_TRUE(stream.Uniform(1, value));
    EXPECT_EQ(value, 0u);
    // A bound just above 2^31 rejects nearly half of the words.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(stream.Uniform(0x80000001u, value));
        ASSERT_LE(value, 0x80000000u);
    }
}

}  // namespace
