// Round trips on the shared cover photos (RGB and greyscale), read where
// they are; skipped when the folder is absent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "picture_test_support.h"

namespace {

std::string CoversFolder() {
    const char* overridden = std::getenv("MORVANE_COVERS");
    return overridden != nullptr ? overridden : MORVANE_COVERS_DIR;
}

std::vector<std::filesystem::path> Covers() {
    std::vector<std::filesystem::path> covers;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(CoversFolder(), error)) {
        if (entry.path().extension() == ".png") {
            covers.push_back(entry.path());
        }
    }
    std::sort(covers.begin(), covers.end());
    return covers;
}

Bytes ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PngCovers, SealedLikeChangesSurviveAWriteAndARead) {
    const std::vector<std::filesystem::path> covers = Covers();
    if (covers.empty()) {
        GTEST_SKIP() << "no cover photos in " << CoversFolder();
    }
    int grey = 0, rgb = 0;
    for (const auto& path : covers) {
        SCOPED_TRACE(path.filename().string());
        const Picture original = MustRead(ReadWhole(path));
        ASSERT_FALSE(original.samples.empty());
        grey += original.layout == PictureLayout::kGrey;
        rgb += original.layout == PictureLayout::kRgb;

        Picture changed = original;
        NudgeColourSamples(changed, 5);
        const Picture again = MustRead(MustWrite(changed));
        EXPECT_TRUE(again.samples == changed.samples);
        EXPECT_EQ(again.chunks, original.chunks);
        EXPECT_EQ(LargestDifference(again.samples, original.samples), 1);
    }
    std::cout << covers.size() << " covers: " << rgb << " RGB, " << grey << " greyscale\n";
    EXPECT_GT(grey, 0);
    EXPECT_GT(rgb, 0);
}

}  // namespace
