// The splash file format, and the splash file that ships in res/.
#include "splash_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadResource(const char* name) {
    std::ifstream file(std::string(MORVANE_RES_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const char* kMinimal =
    "[Splash]\nFormat=1\nTitle=T\nBackground=#000000\nTitleColor=#FFFFFF\nTextColor=#CCCCCC\n"
    "Accent=#FF8800\nDuration=1000\n";

}  // namespace

TEST(SplashModel, ShippedSplashReadsAndStaysBrief) {
    SplashParseResult r = ParseSplashText(ReadResource("Splash.spl"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.splash.title, "Morvane");
    EXPECT_GT(r.splash.durationMs, 0);
    EXPECT_LE(r.splash.durationMs, kSplashMaxDurationMs);
}

TEST(SplashModel, MinimalSplashTakesDefaults) {
    SplashParseResult r = ParseSplashText(kMinimal);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.splash.durationMs, 1000);
    EXPECT_EQ(r.splash.width, 380);
    EXPECT_EQ(r.splash.font, "Tahoma");
    EXPECT_TRUE(r.splash.subtitle.empty());
}

TEST(SplashModel, RejectsWhatIsNotASplash) {
    const std::string minimal = kMinimal;
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = minimal;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string bad[] = {
        "",
        "[Skin]\nFormat=1\n",
        replace("Format=1", "Format=2"),
        replace("Duration=1000", "Duration=2001"),  // never longer than two seconds
        replace("Duration=1000", "Duration=0"),
        replace("Duration=1000", "Duration=fast"),
        replace("Title=T\n", ""),
        replace("Title=T", "Title="),
        replace("Accent=#FF8800", "Accent=orange"),
        minimal + "Sound=ding\n",
        minimal + "[Extra]\n",
        replace("Format=1\n", "Format=1\nWidth=5000\n"),
    };
    for (const std::string& text : bad) EXPECT_FALSE(ParseSplashText(text).ok) << text;
}
