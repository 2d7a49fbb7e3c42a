// Picture: what the picture shows of an opened bitmap, read from the screen.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bitmap_file.h"
#include "driver/driver.h"
#include "look_support.h"
#include "morvane_expect.h"
#include "morvane_session.h"
#include "morvane_steps.h"

using namespace gui;
using namespace morvane;

namespace {

constexpr int kWidth = 64, kHeight = 48;
// The colour of each quarter of the test picture, as 0xRRGGBB: top left, top
// right, bottom left, bottom right. Each survives 5 bits per channel.
constexpr uint32_t kQuarters[4] = {0xF80000, 0x00F800, 0x0000F8, 0xF8F800};

uint32_t QuarterColour(int x, int topRow) {
    return kQuarters[(topRow < kHeight / 2 ? 0 : 2) + (x < kWidth / 2 ? 0 : 1)];
}

// A bitmap of the four quarters at `depth` bits per pixel (16: 5-5-5),
// stored top-down or bottom-up.
std::string QuarterBitmap(uint16_t depth, bool topDown) {
    const BitmapShape shape = BitmapShapeOf(kWidth, topDown ? -kHeight : kHeight, depth);
    Bytes file = BitmapFile(shape);
    const size_t rowBytes = BitmapRowBytes(kWidth, depth);
    for (int stored = 0; stored < kHeight; ++stored) {
        const int topRow = topDown ? stored : kHeight - 1 - stored;
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t c = QuarterColour(x, topRow);
            const uint32_t r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
            const size_t at = BitmapPixelOffset(shape) + stored * rowBytes + x * (depth / 8);
            const uint32_t value =
                depth == 16 ? (r >> 3) << 10 | (g >> 3) << 5 | b >> 3 : b | g << 8 | r << 16;
            for (int i = 0; i < depth / 8; ++i)
                file[at + i] = static_cast<unsigned char>(i < 3 ? value >> (8 * i) : 0);
        }
    }
    return std::string(file.begin(), file.end());
}

std::string Write(const std::string& folder, const std::string& name, const std::string& bytes) {
    const std::string path = JoinPath(folder, name);
    REQUIRE_MSG(WriteWholeFile(path, bytes), "could not write " + path);
    return path;
}

// The colours the picture shows at the middle of each quarter.
std::string QuarterColoursShown(Session& s, const std::string& name) {
    HWND picture = Control(s.main, kPicture);
    const std::string shot = SteadyScreenshot(name, picture);
    REQUIRE_MSG(!shot.empty(), "no screenshot of the picture " + name);
    const RECT rect = ScreenRect(picture);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    std::string colours;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const long c = PixelOf(shot, w / 4 + (quarter % 2) * w / 2, h / 4 + (quarter / 2) * h / 2);
        char text[16];
        std::snprintf(text, sizeof text, "%s%06lX", quarter ? " " : "", c);
        colours += text;
    }
    return colours;
}

}  // namespace

TEST_CASE("Picture: a top-down bitmap shows as its bottom-up twin; a lying height shows none") {
    const std::string folder = TempFolder("picture-top-down");
    Session s = Start();
    for (uint16_t depth : {24, 32, 16}) {
        const std::string bits = std::to_string(depth) + "-bit";
        const std::string upright =
            Write(folder, "bottom-up-" + bits + ".bmp", QuarterBitmap(depth, false));
        const std::string topDown =
            Write(folder, "top-down-" + bits + ".bmp", QuarterBitmap(depth, true));
        OpenReadableImage(s, upright);
        const std::string expected = QuarterColoursShown(s, "picture-bottom-up-" + bits);
        OpenReadableImage(s, topDown);
        const std::string shown = QuarterColoursShown(s, "picture-top-down-" + bits);
        CHECK_MSG(shown == expected, "the " + bits + " top-down bitmap shows " + shown +
                                         ", its bottom-up twin " + expected);
    }
    CHECK_MSG(PictureBitmap(s.main) != nullptr, "the last picture holds no bitmap");

    // 300 rows claimed in a file that holds 48: no picture, the file still read.
    std::string lying = QuarterBitmap(24, true);
    lying[22] = static_cast<char>(0xD4), lying[23] = static_cast<char>(0xFE);  // -300
    OpenReadableImage(s, Write(folder, "lying-height.bmp", lying));
    ExpectNothingOpen(s, "after the lying bitmap");
    CHECK_MSG(PictureBitmap(s.main) == nullptr, "a bitmap whose rows run past the file shows");
    CloseAndExpectExit(s);
}
