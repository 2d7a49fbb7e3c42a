// morvane-sample-bmp writes a well-formed 24-bit bitmap that is a picture,
// not a flat colour.
#include <cstdint>
#include <set>

#include "byte_order.h"
#include "cli_fixture.h"

namespace {

// Fields of the 54 header bytes (their presence is checked first).
uint32_t Little32(const Bytes& b, size_t at) { return LoadLittleEndian32(b.data() + at); }
uint32_t Little16(const Bytes& b, size_t at) { return LoadLittleEndian16(b.data() + at); }

class SampleBitmapTest : public CliTest {};

TEST_F(SampleBitmapTest, HeadersDescribeThePixelsExactly) {
    for (const auto& size : {std::pair<int, int>{1, 1}, {33, 7}, {160, 120}, {330, 218}}) {
        const Bytes bmp = ReadBytes(MakeSample("s.bmp", size.first, size.second));
        const uint32_t rowSize = (size.first * 3 + 3) / 4 * 4;
        ASSERT_GE(bmp.size(), 54u);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(Little32(bmp, 2), bmp.size());
        EXPECT_EQ(Little32(bmp, 10), 54u);
        EXPECT_EQ(Little32(bmp, 14), 40u);
        EXPECT_EQ(Little32(bmp, 18), static_cast<uint32_t>(size.first));
        EXPECT_EQ(Little32(bmp, 22), static_cast<uint32_t>(size.second));
        EXPECT_EQ(Little16(bmp, 26), 1u);
        EXPECT_EQ(Little16(bmp, 28), 24u);
        EXPECT_EQ(Little32(bmp, 30), 0u);
        EXPECT_EQ(Little32(bmp, 34), rowSize * size.second);
        EXPECT_EQ(bmp.size(), 54u + rowSize * size.second);
    }
}

TEST_F(SampleBitmapTest, IsAPictureAndTheSameEveryTime) {
    const Bytes first = ReadBytes(MakeSample("a.bmp", 160, 120));
    const Bytes second = ReadBytes(MakeSample("b.bmp", 160, 120));
    EXPECT_EQ(first, second);
    std::set<uint32_t> colours;
    for (size_t at = 54; at + 2 < first.size(); at += 3) {
        colours.insert(first[at] | first[at + 1] << 8 | first[at + 2] << 16);
    }
    EXPECT_GT(colours.size(), 200u);
}

TEST_F(SampleBitmapTest, RefusesSizesItCannotMake) {
    for (const auto& args : std::vector<std::vector<std::string>>{{},
                                                                  {"x.bmp", "0", "10"},
                                                                  {"x.bmp", "10", "-3"},
                                                                  {"x.bmp", "10"},
                                                                  {"x.bmp", "7a", "3"}}) {
        std::vector<std::string> full = args;
        if (!full.empty()) {
            full[0] = m_folder / full[0];
        }
        const ProcessResult result = RunProgram(SampleBmpPath(), full);
        EXPECT_EQ(result.exitCode, 1) << Describe(result);
        EXPECT_NE(result.err.find("Usage:"), std::string::npos);
    }
    EXPECT_FALSE(FileExists(m_folder / "x.bmp"));
}

}  // namespace
