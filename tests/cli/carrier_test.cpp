// hide and info look at the picture before anything is written: hide
// refuses damage with exit status 7 and one line, --plain-header hides into
// a plain copy, --force hides as Morvane always did; info tells beforehand.
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "bitmap_file.h"
#include "bitmap_header.h"
#include "cli_fixture.h"
#include "image_layout.h"
#include "plain_bitmap.h"

namespace {

const char kPassword[] = "lanterns42";

// A 32-bit V5 bitmap with an alpha channel, all of it opaque but one pixel.
Bytes TranslucentBitmap() {
    const BitmapShape shape = WithMasks(BitmapShapeOf(40, 30, 32, 124, kBitmapBitFields), 0xFF0000,
                                        0xFF00, 0xFF, 0xFF000000);
    Bytes file = BitmapFileWithPixels(shape, 3);
    for (size_t at = BitmapPixelOffset(shape) + 3; at < file.size(); at += 4) file[at] = 0xFF;
    file[BitmapPixelOffset(shape) + 3] = 0x80;
    return file;
}

Bytes Png() {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    file.resize(20000, 0x33);
    return file;
}

// What hide used to write: the records put straight into the file's bytes.
Bytes ClassicHide(Bytes image, const std::string& message) {
    EXPECT_TRUE(HideMessage(image.data(), static_cast<int32_t>(image.size()),
                            MakePasswordToken(kPassword), message));
    return image;
}

// The first program called `name` on PATH that says it is ImageMagick's,
// or the empty text.
std::string ImageMagickTool(const std::string& name) {
    std::istringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string path = folder + "/" + name;
        if (!folder.empty() && access(path.c_str(), X_OK) == 0 &&
            RunProgram(path, {"-version"}).out.find("ImageMagick") != std::string::npos) {
            return path;
        }
    }
    return std::string();
}

std::string Slice(const Bytes& bytes, size_t from, size_t count) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                       bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

class CarrierTest : public CliTest {
protected:
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = m_folder / name;
        WriteBytes(path, bytes);
        return path;
    }
    std::string Out() const { return m_folder / "out.bmp"; }

    ProcessResult HideInto(const std::string& image, const std::string& message,
                           const std::vector<std::string>& options = {}) {
        std::vector<std::string> args = {"hide",
                                         "--image",
                                         image,
                                         "--out",
                                         Out(),
                                         "--message",
                                         message,
                                         "--password-file",
                                         PasswordFile(kPassword)};
        args.insert(args.end(), options.begin(), options.end());
        return Cli(args);
    }

    // Exit status 7, one line on stderr that names the file and says
    // `words`, nothing on stdout, and no file written.
    void ExpectRefused(const ProcessResult& result, const std::string& image,
                       const std::vector<std::string>& words) {
        EXPECT_EQ(result.exitCode, 7) << Describe(result);
        EXPECT_EQ(LineCount(result.err), 1) << result.err;
        EXPECT_EQ(result.err.rfind("morvane-cli: " + image + ": ", 0), 0u) << result.err;
        for (const std::string& word : words) {
            EXPECT_NE(result.err.find(word), std::string::npos) << "'" << word << "' in\n"
                                                                << result.err;
        }
        EXPECT_NE(result.err.find("(nothing was written)"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_FALSE(FileExists(Out()));
    }

    std::string InfoLine(const std::string& image, const std::string& label) {
        const ProcessResult info = Info(image);
        EXPECT_EQ(info.exitCode, 0) << Describe(info);
        EXPECT_EQ(info.err, "");
        std::istringstream lines(info.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(label, 0) == 0) return line;
        }
        ADD_FAILURE() << "no '" << label << "' line in\n" << info.out;
        return std::string();
    }
};

TEST_F(CarrierTest, HideRefusesDamageWithSevenAndOneLineThatNamesTheWayOut) {
    const std::string message(200, 'm');
    const struct {
        std::string name;
        Bytes bytes;
        std::vector<std::string> words;
    } cases[] = {
        {"v5.bmp",
         BitmapFileWithPixels(BitmapShapeOf(64, 64, 24, 124), 1),
         {"124-byte header", "--plain-header", "--force"}},
        {"palette.bmp",
         BitmapFile(BitmapShapeOf(64, 64, 8)),
         {"visibly", "palette", "--force", "up to 80 bytes"}},
        {"sixteen.bmp", BitmapFile(BitmapShapeOf(64, 64, 16)), {"visibly", "16-bit", "--force"}},
        {"rle.bmp",
         BitmapFile(BitmapShapeOf(64, 64, 8, 40, kBitmapRle8)),
         {"compressed", "RLE8", "ruin", "--force"}},
        {"photo.png", Png(), {"PNG", "ruin", "--force"}},
        {"translucent.bmp",
         TranslucentBitmap(),
         {"124-byte header", "no plain copy", "transparent", "--force"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = Write(c.name, c.bytes);
        ExpectRefused(HideInto(image, message), image, c.words);
        EXPECT_EQ(ReadBytes(image), c.bytes);
    }
    // The palette's boundary: 80 bytes end before its pixels, 81 do not.
    const std::string palette = m_folder / "palette.bmp";
    ExpectRefused(HideInto(palette, std::string(81, 'm')), palette, {"palette"});
    EXPECT_EQ(HideInto(palette, std::string(80, 'm')).exitCode, 0);
}

TEST_F(CarrierTest, ForceAndUnknownFilesHideAsMorvaneAlwaysDid) {
    const std::string message = "Meet at the mill";
    const Bytes v5 = BitmapFileWithPixels(BitmapShapeOf(64, 64, 24, 124), 2);
    const Bytes text(3000, 'x');  // a text file named .bmp: no format, no warning
    const Bytes sample = ReadBytes(MakeSample("sample.bmp"));
    const struct {
        const char* name;
        Bytes bytes;
        std::vector<std::string> options;
    } cases[] = {
        {"v5.bmp", v5, {"--force"}},
        {"photo.png", Png(), {"--force"}},
        {"text.bmp", text, {}},
        {"sample.bmp", sample, {}},
        {"sample.bmp", sample, {"--plain-header"}},  // nothing to convert
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = Write(c.name, c.bytes);
        const ProcessResult hidden = HideInto(image, message, c.options);
        ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);
        EXPECT_EQ(hidden.err, "");
        EXPECT_EQ(hidden.out, "Hid a message of 16 bytes in " + Out() + ".\n");
        EXPECT_EQ(ReadBytes(Out()), ClassicHide(c.bytes, message)) << "byte for byte as before";
        EXPECT_EQ(Reveal(Out(), kPassword).out, message + "\n");
    }
}

TEST_F(CarrierTest, PlainHeaderHidesIntoACopyWithTheSamePixels) {
    const std::string message = "Meet at the mill";
    for (int32_t height : {20, -20}) {
        SCOPED_TRACE(height);
        // 33 pixels of 3 bytes: rows of 99 bytes and 1 byte of padding.
        const BitmapShape shape = BitmapShapeOf(33, height, 24, 124);
        const Bytes original = BitmapFileWithPixels(shape, 4);
        const std::string image = Write("v5.bmp", original);
        const ProcessResult hidden = HideInto(image, message, {"--plain-header"});
        ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);
        EXPECT_EQ(hidden.out, "Hid a message of 16 bytes in " + Out() +
                                  " (a copy with a plain 40-byte header).\n");
        EXPECT_EQ(ReadBytes(image), original);

        const Bytes out = ReadBytes(Out());
        const size_t rowBytes = 100 * 20;
        ASSERT_EQ(out.size(), 54 + rowBytes);
        EXPECT_EQ(Slice(out, 10, 8), Slice(BitmapFile(BitmapShapeOf(33, height, 24)), 10, 8))
            << "pixels at byte 54 behind a 40-byte header";
        EXPECT_EQ(Slice(out, 18, 8), Slice(original, 18, 8)) << "the same width and height";
        const size_t from = BitmapPixelOffset(shape);
        for (size_t i = 0; i < rowBytes; ++i) {
            ASSERT_EQ(out[54 + i] | 1, original[from + i] | 1) << "pixel byte " << i;
        }
        EXPECT_EQ(Reveal(Out(), kPassword).out, message + "\n");
        EXPECT_EQ(InfoLine(Out(), "Hiding:").find("Hiding:         safe"), 0u);
    }
    // --out may name the input: it is replaced by the plain copy.
    const std::string image =
        Write("v5.bmp", BitmapFileWithPixels(BitmapShapeOf(33, 20, 24, 124), 5));
    const ProcessResult inPlace =
        Cli({"hide", "--image", image, "--out", image, "--message", message, "--plain-header",
             "--password-file", PasswordFile(kPassword)});
    ASSERT_EQ(inPlace.exitCode, 0) << Describe(inPlace);
    EXPECT_EQ(ReadBytes(image).size(), 54u + 100 * 20);
}

TEST_F(CarrierTest, PlainHeaderRefusesWhatItCannotCopyExactly) {
    const std::string translucent = Write("translucent.bmp", TranslucentBitmap());
    ExpectRefused(HideInto(translucent, "hi", {"--plain-header"}), translucent,
                  {"cannot copy it exactly", "transparent", "--force"});
    const std::string palette = Write("palette.bmp", BitmapFile(BitmapShapeOf(64, 64, 8, 124)));
    ExpectRefused(HideInto(palette, "hi", {"--plain-header"}), palette,
                  {"124-byte header", "palette indices", "--force"});
    // Converted, but its 16-bit pixels still show the hidden bits.
    const std::string sixteen = Write("sixteen.bmp", BitmapFile(BitmapShapeOf(64, 64, 16, 124)));
    ExpectRefused(HideInto(sixteen, "hi", {"--plain-header"}), sixteen, {"16-bit", "visibly"});

    const ProcessResult both = HideInto(translucent, "hi", {"--plain-header", "--force"});
    EXPECT_EQ(both.exitCode, 1) << Describe(both);
    EXPECT_NE(both.err.find("either --plain-header or --force"), std::string::npos) << both.err;
    EXPECT_EQ(HideInto(translucent, "hi", {"--force=yes"}).exitCode, 1);
}

TEST_F(CarrierTest, InfoTellsTheFormatAndWhatHidingWouldDo) {
    const struct {
        std::string name;
        Bytes bytes;
        std::string format;  // the start of the Format line, after its label
        std::vector<std::string> hiding;
    } cases[] = {
        {"sample.bmp",
         ReadBytes(MakeSample("made.bmp", 160, 120)),
         "Windows bitmap, 40-byte header, 160 x 120 pixels, 24 bits per pixel, uncompressed, rows "
         "of 480 bytes from byte 54, bottom-up",
         {"safe"}},
        {"v5.bmp",
         BitmapFile(BitmapShapeOf(64, -64, 24, 124)),
         "Windows bitmap, 124-byte header, 64 x 64 pixels, 24 bits per pixel, uncompressed, rows "
         "of 192 bytes from byte 138, top-down",
         {"would change this bitmap's 124-byte header", "hide --plain-header"}},
        {"translucent.bmp",
         TranslucentBitmap(),
         "Windows bitmap, 124-byte header, 40 x 30",
         {"would change", "no plain copy can be made exactly", "transparent"}},
        {"palette.bmp",
         BitmapFile(BitmapShapeOf(64, 64, 8)),
         "Windows bitmap, 40-byte header, 64 x 64",
         {"would visibly change", "palette indices", "up to 80 bytes"}},
        {"rle.bmp",
         BitmapFile(BitmapShapeOf(64, 64, 8, 40, kBitmapRle8)),
         "Windows bitmap, 40-byte header, 64 x 64 pixels, 8 bits per pixel, RLE8",
         {"compressed", "ruin"}},
        {"photo.png", Png(), "PNG picture", {"PNG picture, not a Windows bitmap", "ruin"}},
        {"text.bmp", Bytes(3000, 'x'), "no picture format recognised", {"no warning"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string image = Write(c.name, c.bytes);
        EXPECT_EQ(InfoLine(image, "Format:").find("Format:         " + c.format), 0u)
            << InfoLine(image, "Format:");
        const std::string hiding = InfoLine(image, "Hiding:");
        for (const std::string& word : c.hiding) {
            EXPECT_NE(hiding.find(word), std::string::npos) << "'" << word << "' in\n" << hiding;
        }
    }
}

// Files as an editor writes them, as a cross-check of the files built here.
// Only where ImageMagick is installed (the Windows test set brings it).
TEST_F(CarrierTest, PicturesThatImageMagickWrites) {
    const std::string convert = ImageMagickTool("convert");
    const std::string compare = ImageMagickTool("compare");
    if (convert.empty() || compare.empty()) {
        GTEST_SKIP() << "ImageMagick's convert and compare are not installed";
    }
    const struct {
        std::string name;
        std::vector<std::string> options;
        std::string hiding;  // words of info's Hiding line
    } cases[] = {
        {"plain.bmp", {"-define", "bmp:format=bmp3"}, "safe"},
        {"v5.bmp", {}, "would change this bitmap's 124-byte header"},
        {"palette.bmp",
         {"-type", "palette", "-compress", "none", "-define", "bmp:format=bmp3"},
         "palette indices"},
        {"rle.bmp", {"-type", "palette"}, "compressed (RLE8)"},
        {"alpha.bmp",
         {"-alpha", "set", "-channel", "A", "-evaluate", "set", "50%"},
         "transparent pixels"},
        {"photo.png", {}, "PNG picture"},
        {"photo.jpg", {}, "JPEG picture"},
        {"photo.gif", {}, "GIF picture"},
        {"photo.tif", {}, "TIFF picture"},
        {"icon.ico", {}, "icon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder / c.name;
        std::vector<std::string> args = {"-size", "48x32", "gradient:red-blue"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(path);
        const ProcessResult made = RunProgram(convert, args);
        ASSERT_EQ(made.exitCode, 0) << Describe(made);
        const std::string hiding = InfoLine(path, "Hiding:");
        EXPECT_NE(hiding.find(c.hiding), std::string::npos) << hiding;
    }

    // The plain copy shows the same picture to ImageMagick: no pixel differs
    // by more than the hidden bits (1 in 255, within a fuzz of 1%).
    const std::string v5 = m_folder / "v5.bmp";
    const ProcessResult hidden = HideInto(v5, "Meet at the mill", {"--plain-header"});
    ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);
    const ProcessResult compared =
        RunProgram(compare, {"-metric", "AE", "-fuzz", "1%", v5, Out(), "null:"});
    EXPECT_EQ(compared.exitCode, 0) << Describe(compared);
    EXPECT_EQ(compared.err, "0") << "pixels that differ";
}

// --- Message files ---------------------------------------------------------

TEST_F(CarrierTest, Utf16MessageFilesAreConverted) {
    // "Grüße 😀" in UTF-16 both ways round, and its UTF-8 form.
    const std::string utf8 =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xF0\x9F\x98\x80";
    const std::string image = MakeSample("in.bmp");
    const struct {
        const char* name;
        Bytes bytes;
        std::string revealed;
        std::string warning;  // empty: none
    } cases[] = {
        {"le.txt",
         FromHex("FFFE47007200FC00DF0065002000"
                 "3DD800DE"),
         utf8, ""},
        {"be.txt",
         FromHex("FEFF0047007200FC00DF00650020"
                 "D83DDE00"),
         utf8, ""},
        {"lone.txt", FromHex("FFFE41003DD84200"),
         "A\xEF\xBF\xBD"
         "B",
         "1 character has no equivalent in UTF-8 and became a stand-in"},
        {"zero.txt", FromHex("FFFE4100420000004300"), "AB",
         "the message ends at the file's first zero character; kept 2 of 4 UTF-16 units"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = Write(c.name, c.bytes);
        const ProcessResult hidden =
            Cli({"hide", "--image", image, "--out", Out(), "--message-file", file,
                 "--password-file", PasswordFile(kPassword)});
        ASSERT_EQ(hidden.exitCode, 0) << Describe(hidden);
        if (c.warning.empty()) {
            EXPECT_EQ(hidden.err, "");
        } else {
            EXPECT_EQ(hidden.err, "morvane-cli: warning: " + file + ": " + c.warning + "\n");
        }
        EXPECT_EQ(Reveal(Out(), kPassword).out, c.revealed + "\n");
    }
}

}  // namespace
