// The sealed format's view of a decoded picture: its colour samples in
// decoded order, alpha never among them.
#include "picture_samples.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

Picture Numbered(PictureLayout layout, uint32_t width, uint32_t height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.layout = layout;
    picture.samples.resize(picture.RowBytes() * height);
    for (size_t i = 0; i < picture.samples.size(); ++i) {
        picture.samples[i] = static_cast<unsigned char>(i);
    }
    return picture;
}

TEST(PictureSamples, ColourSamplesInDecodedOrderWithoutAlpha) {
    struct Case {
        PictureLayout layout;
        std::vector<unsigned char> expected;  // of a 2 x 2 picture numbered 0, 1, 2, ...
    };
    const Case cases[] = {
        {PictureLayout::kGrey, {0, 1, 2, 3}},
        {PictureLayout::kGreyAlpha, {0, 2, 4, 6}},
        {PictureLayout::kRgb, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {PictureLayout::kRgba, {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(LayoutName(c.layout));
        Picture picture = Numbered(c.layout, 2, 2);
        PictureSamples samples(picture);
        ASSERT_EQ(samples.Count(), c.expected.size());
        std::vector<unsigned char> got;
        for (uint32_t i = 0; i < samples.Count(); ++i) {
            got.push_back(samples.Get(i));
            samples.Set(i, 200);
        }
        EXPECT_EQ(got, c.expected);
        // Set wrote exactly those samples; alpha is untouched.
        const Picture original = Numbered(c.layout, 2, 2);
        for (size_t i = 0; i < picture.samples.size(); ++i) {
            const bool colour =
                std::find(c.expected.begin(), c.expected.end(), i) != c.expected.end();
            EXPECT_EQ(picture.samples[i], colour ? 200 : original.samples[i]) << i;
        }
    }
    // A picture whose samples do not match its size offers none.
    Picture broken = Numbered(PictureLayout::kRgb, 2, 2);
    broken.samples.pop_back();
    EXPECT_EQ(PictureSamples(broken).Count(), 0u);
}

}  // namespace
