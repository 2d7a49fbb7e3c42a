// seal, unseal and info on PNG pictures: a PNG in gives a PNG out, with its
// alpha, its text and colour chunks and its colour samples (within 1) kept,
// and the refusals that come before anything is asked for.
#include <algorithm>
#include <filesystem>

#include "cli_fixture.h"
#include "png_codec.h"
#include "png_file.h"

namespace {

const char kPassPhrase[] = "harbour lights at dawn";

Picture MustRead(const Bytes& file) {
    Picture picture;
    const PngResult result = ReadPng(file.data(), file.size(), picture);
    EXPECT_TRUE(result.Ok()) << result.message;
    return picture;
}

// The greatest difference between the colour samples of two pictures of the
// same size and layout; -1 when an alpha sample differs.
int LargestColourChange(const Picture& a, const Picture& b) {
    const size_t channels = ChannelsOf(a.layout);
    int largest = 0;
    for (size_t i = 0; i < a.samples.size(); ++i) {
        const int change = std::abs(int{a.samples[i]} - int{b.samples[i]});
        if (HasAlpha(a.layout) && i % channels == channels - 1 && change != 0) {
            return -1;
        }
        largest = std::max(largest, change);
    }
    return largest;
}

std::string LineOf(const std::string& text, const std::string& start) {
    const size_t at = text.find(start);
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

class SealedPngTest : public CliTest {
protected:
    ProcessResult Seal(const std::string& image, const std::string& out,
                       const std::string& message) {
        return Cli({"seal", "--image", image, "--out", out, "--message", message, "--password-file",
                    PasswordFile(kPassPhrase)});
    }
    ProcessResult Unseal(const std::string& image, const std::string& passPhrase = kPassPhrase) {
        return Cli({"unseal", "--image", image, "--password-file", PasswordFile(passPhrase)});
    }
    // Seals `in` into out.png, unseals it, and checks what a sealed PNG must
    // be: a PNG of the same size and layout, not interlaced, with the same
    // kept chunks, alpha unchanged and colour samples changed by at most 1.
    void ExpectRoundTrip(const std::string& in, const std::string& what) {
        SCOPED_TRACE(what);
        const std::string out = m_folder / "out.png";
        const std::string message = "Meet at the mill, " + what + ".\n";
        const ProcessResult sealed = Seal(in, out, message);
        ASSERT_EQ(sealed.exitCode, 0) << Describe(sealed);
        const ProcessResult unsealed = Unseal(out);
        EXPECT_EQ(unsealed.exitCode, 0) << Describe(unsealed);
        EXPECT_EQ(unsealed.out, message + "\n");

        const Picture before = MustRead(ReadBytes(in));
        const Picture after = MustRead(ReadBytes(out));
        EXPECT_FALSE(after.interlaced);
        ASSERT_EQ(after.width, before.width);
        ASSERT_EQ(after.height, before.height);
        ASSERT_EQ(after.layout, before.layout);
        EXPECT_EQ(after.chunks, before.chunks);
        EXPECT_EQ(LargestColourChange(before, after), 1);
        // info cannot tell the sealed picture from its cover.
        EXPECT_EQ(LineOf(Info(out).out, "Sealed:"), LineOf(Info(in).out, "Sealed:"));
    }
};

TEST_F(SealedPngTest, PngInGivesPngOutThatUnseals) {
    const std::vector<Bytes> before = {PngChunk("tEXt", Bytes{'K', 0, 'v'}),
                                       PngChunk("gAMA", Bytes{0, 1, 0x86, 0xa0}),
                                       PngChunk("prVt", Bytes{1, 2, 3})};
    const std::vector<Bytes> after = {PngChunk("zzZz", Bytes{4}),
                                      PngChunk("tEXt", Bytes{'E', 0, 'n', 'd'})};
    struct Case {
        const char* what;
        uint8_t colourType;
        bool interlaced;
    };
    for (const Case& c :
         {Case{"RGB", 2, false}, Case{"RGBA", 6, false}, Case{"interlaced RGB", 2, true}}) {
        const std::string in = m_folder / "in.png";
        WriteBytes(in,
                   PngFile(RandomPngImage(120, 90, c.colourType, 7, c.interlaced), before, after));
        ExpectRoundTrip(in, c.what);
        // Chunks of no known kind are dropped.
        const std::vector<std::string> types = PngChunkTypes(ReadBytes(m_folder / "out.png"));
        EXPECT_EQ(std::count(types.begin(), types.end(), "prVt") +
                      std::count(types.begin(), types.end(), "zzZz"),
                  0);
    }
    // What info says of a PNG: 120 x 90 x 3 colour samples (alpha never counts).
    const std::string info = Info(m_folder / "in.png").out;
    EXPECT_EQ(LineOf(info, "Format:"),
              "Format:         PNG picture, 120 x 90 pixels, RGB, 8 bits per sample, interlaced");
    EXPECT_EQ(LineOf(info, "Sealed:"),
              "Sealed:         3999 bytes at most; 151 bytes for low detectability (about 0.05 "
              "bits per sample)");

    const ProcessResult wrong = Unseal(m_folder / "out.png", "harbour lights at dusk");
    EXPECT_EQ(wrong.exitCode, 3) << Describe(wrong);
    EXPECT_EQ(wrong.out, "");
}

TEST_F(SealedPngTest, CoverPhotosRoundTrip) {
    const std::string covers = MORVANE_COVERS_DIR;
    int done = 0;
    for (const char* name :
         {"clean_7234473324_bb8a82b5bd.png", "clean_7222762386_2688184c8e.png"}) {
        const std::string path = covers + "/" + name;
        if (std::filesystem::exists(path)) {
            ExpectRoundTrip(path, name);
            ++done;
        }
    }
    if (done == 0) {
        GTEST_SKIP() << "no cover photos in " << covers;
    }
}

TEST_F(SealedPngTest, RefusedBeforeAnythingIsAsked) {
    PngImage palette = RandomPngImage(8, 8, 3, 1);
    std::fill(palette.samples.begin(), palette.samples.end(), 0);
    WriteBytes(m_folder / "palette.png",
               PngFile(palette, {PngChunk("PLTE", Bytes{0, 0, 0, 255, 255, 255})}));
    WriteBytes(m_folder / "in.png", PngFile(RandomPngImage(40, 30, 2, 3)));
    const std::string bmp = MakeSample("in.bmp");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* text;
    };
    const std::string pw = PasswordFile(kPassPhrase);
    const Case cases[] = {
        {{"seal", "--image", m_folder / "palette.png", "--out", m_folder / "out.png", "--message",
          "m", "--password-file", pw},
         7,
         "a palette PNG cannot carry a sealed message (its samples are palette indices); "
         "convert it to RGB first (nothing was written)"},
        {{"unseal", "--image", m_folder / "palette.png", "--password-file", pw}, 7, "palette"},
        {{"seal", "--image", m_folder / "in.png", "--out", m_folder / "out.bmp", "--message", "m",
          "--password-file", pw},
         1,
         "--out names a bitmap (.bmp), but the input is a PNG picture"},
        {{"seal", "--image", bmp, "--out", m_folder / "out.PNG", "--message", "m",
          "--password-file", pw},
         1,
         "--out names a PNG picture (.png), but the input is a bitmap"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Cli(c.args);
        EXPECT_EQ(run.exitCode, c.status) << Describe(run);
        EXPECT_NE(run.err.find(c.text), std::string::npos) << run.err;
        EXPECT_EQ(LineCount(run.err), 1) << run.err;
    }
    EXPECT_EQ(ListFolder(m_folder.Path()),
              (std::vector<std::string>{"in.bmp", "in.png", "palette.png", "pw.txt"}));
}

}  // namespace
