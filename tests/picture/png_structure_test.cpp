// The chunk layer: what a file must be to be read at all, which sound PNGs
// are no carriers, the limits, and which chunks are carried over.
#include "png_structure.h"

#include <gtest/gtest.h>

#include <functional>

#include "picture_test_support.h"
#include "png_limits.h"

namespace {

PngResult Scan(const Bytes& file, PngStructure* structure = nullptr) {
    PngStructure local;
    return ScanPng(file.data(), file.size(), structure != nullptr ? *structure : local);
}

Bytes Small(uint8_t colourType = 2) { return PngFile(RandomPngImage(5, 3, colourType, 7)); }

Bytes Signature() { return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}; }

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(PngStructure, EveryCutOfAFileIsDamagedOrNoPng) {
    const Bytes file = PngFile(RandomPngImage(4, 4, 6, 1), ChunksBeforeImage(), ChunksAfterImage());
    ASSERT_TRUE(Scan(file).Ok());
    for (size_t length = 0; length < file.size(); ++length) {
        const Bytes cut(file.begin(), file.begin() + length);
        const PngStatus status = Scan(cut).status;
        EXPECT_EQ(status, length < 8 ? PngStatus::kNotPng : PngStatus::kDamaged) << length;
    }
}

TEST(PngStructure, RefusesBrokenStructureAsDamaged) {
    const PngImage image = RandomPngImage(5, 3, 2, 7);
    const Bytes ihdr = PngChunk("IHDR", PngIhdr(image));
    const Bytes idat = PngChunk("IDAT", ZlibStored(PngScanlines(image)));
    const Bytes iend = PngChunk("IEND", {});
    const Bytes text = PngChunk("tEXt", {'a', 0, 'b'});
    auto withHeader = [&](std::function<void(PngImage&)> change) {
        PngImage changed = image;
        change(changed);
        return Join({Signature(), PngChunk("IHDR", PngIhdr(changed)), idat, iend});
    };
    auto flipped = [](Bytes file, const std::string& type, size_t byte) {
        file[FindPngChunk(file, type) + byte] ^= 1;
        return file;
    };
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"bad CRC of IDAT", flipped(Small(), "IDAT", 9)},
        {"bad CRC of an ancillary chunk", flipped(PngFile(image, {text}), "tEXt", 8)},
        {"length past the end", flipped(Small(), "IDAT", 0)},
        {"type not letters", flipped(Small(), "IDAT", 6)},
        {"no IEND", Join({Signature(), ihdr, idat})},
        {"no IDAT", Join({Signature(), ihdr, iend})},
        {"IDAT run broken", Join({Signature(), ihdr, idat, text, idat, iend})},
        {"IHDR not first", Join({Signature(), text, ihdr, idat, iend})},
        {"two palettes", Join({Signature(), ihdr, PngChunk("PLTE", {1, 2, 3}),
                               PngChunk("PLTE", {1, 2, 3}), idat, iend})},
        {"unknown critical chunk", Join({Signature(), ihdr, PngChunk("CRIT", {}), idat, iend})},
        {"width 0", withHeader([](PngImage& i) { i.width = 0; })},
        {"height 2^31", withHeader([](PngImage& i) { i.height = 0x80000000u; })},
        {"RGB of 4 bits", withHeader([](PngImage& i) { i.bitDepth = 4; })},
        {"colour type 5", withHeader([](PngImage& i) { i.colourType = 5; })},
        {"palette without PLTE", withHeader([](PngImage& i) { i.colourType = 3; })},
    };
    for (const auto& c : cases) {
        const PngResult result = Scan(c.file);
        EXPECT_EQ(result.status, PngStatus::kDamaged) << c.what << ": " << Describe(result);
        EXPECT_EQ(result.message.rfind("the PNG file is damaged: ", 0), 0u) << result.message;
    }
    EXPECT_EQ(Scan(Bytes{'B', 'M', 0, 0}).status, PngStatus::kNotPng);
}

TEST(PngStructure, RefusesSoundPngsWhoseSamplesCannotCarryAndNamesTheWayOut) {
    auto header = [](uint8_t colourType, uint8_t depth) {
        PngImage image = RandomPngImage(4, 2, colourType, 3);
        image.bitDepth = depth;
        return image;
    };
    const struct {
        PngRefusal refusal;
        Bytes file;
    } cases[] = {
        {PngRefusal::kPalette, PngFile(header(3, 8), {PngChunk("PLTE", Bytes(768, 9))})},
        {PngRefusal::kSixteenBits, PngFile(header(6, 16))},
        {PngRefusal::kSixteenBits, PngFile(header(0, 16))},
        {PngRefusal::kFewBits, PngFile(header(0, 2))},
        {PngRefusal::kTransparentColour, PngFile(header(2, 8), {PngChunk("tRNS", Bytes(6, 0))})},
        {PngRefusal::kAnimated, PngFile(header(6, 8), {PngChunk("acTL", Bytes(8, 0))})},
    };
    for (const auto& c : cases) {
        PngStructure structure;
        const PngResult result = Scan(c.file, &structure);
        EXPECT_EQ(result.status, PngStatus::kNotACarrier) << Describe(result);
        EXPECT_EQ(result.refusal, c.refusal) << Describe(result);
        EXPECT_NE(result.message.find("; "), std::string::npos) << result.message;  // the way out
        EXPECT_TRUE(structure.headerRead);  // `info` can still tell its size
        EXPECT_EQ(structure.header.width, 4u);
    }
    // Alpha channels are no obstacle: they are never changed.
    EXPECT_TRUE(Scan(Small(4)).Ok());
    EXPECT_TRUE(Scan(Small(6)).Ok());
}

TEST(PngStructure, RefusesWhatIsBeyondTheLimitsBeforeDecoding) {
    auto declared = [](uint32_t width, uint32_t height, uint64_t imageDataBytes) {
        PngImage image;
        image.width = width;
        image.height = height;
        image.colourType = 0;
        return PngFileWithImageData(image, Bytes(imageDataBytes, 0));
    };
    // The limits come first: no image data of that size is needed to refuse.
    EXPECT_EQ(Scan(declared(kPngMaxSide + 1, 1, 64)).status, PngStatus::kTooLarge);
    EXPECT_EQ(Scan(declared(1, kPngMaxSide + 1, 64)).status, PngStatus::kTooLarge);
    EXPECT_EQ(Scan(declared(8192, 8193, 70000)).status, PngStatus::kTooLarge);
    EXPECT_EQ(Scan(declared(65535, 65535, 64)).status, PngStatus::kTooLarge);
    // At the limit, image data that deflate could expand to the samples.
    EXPECT_TRUE(Scan(declared(8192, 8192, 8192 * 8192 / 1032)).Ok());
    // Too little image data to fill the picture: refused before allocating.
    EXPECT_EQ(Scan(declared(8192, 8192, 8192 * 8192 / 1032 - 1024)).status, PngStatus::kDamaged);

    std::vector<Bytes> texts(kPngMaxKeptChunks, PngChunk("tEXt", {'k', 0, 'v'}));
    EXPECT_TRUE(Scan(PngFile(RandomPngImage(2, 2, 0, 1), texts)).Ok());
    texts.push_back(texts.back());
    EXPECT_EQ(Scan(PngFile(RandomPngImage(2, 2, 0, 1), texts)).status, PngStatus::kTooLarge);
}

TEST(PngStructure, KeepsTextColourAndPhysicalChunksInPlaceAndDropsTheRest) {
    PngStructure structure;
    const Bytes file =
        PngFile(RandomPngImage(3, 3, 2, 5), ChunksBeforeImage(), ChunksAfterImage(), 10);
    ASSERT_TRUE(Scan(file, &structure).Ok());
    std::vector<std::string> types;
    for (const PictureChunk& chunk : structure.kept) {
        types.push_back(chunk.type +
                        (chunk.place == PictureChunk::Place::kBeforeImageData ? "<" : ">"));
    }
    EXPECT_EQ(types, (std::vector<std::string>{"gAMA<", "cHRM<", "sRGB<", "tEXt<", "pHYs<", "zTXt>",
                                               "iTXt>"}));
    const size_t zText = FindPngChunk(file, "zTXt");
    EXPECT_EQ(
        structure.kept[5].data,
        Bytes(file.begin() + zText + 8, file.begin() + zText + 8 + structure.kept[5].data.size()));
}

TEST(PngStructure, AssemblesTheKeptChunksAroundTheEncodersImageData) {
    const PngImage image = RandomPngImage(3, 2, 0, 4);
    // An encoder's output with chunks of its own (dropped) and image data in
    // two IDAT chunks (kept in order).
    const Bytes encoded =
        PngFile(image, {PngChunk("sRGB", {1}), PngChunk("pHYs", Bytes(9, 0))}, {}, 10);
    Picture picture;
    picture.width = 3;
    picture.height = 2;
    picture.layout = PictureLayout::kGrey;
    PngStructure structure;
    ASSERT_TRUE(Scan(PngFile(image, ChunksBeforeImage(), ChunksAfterImage()), &structure).Ok());
    picture.chunks = structure.kept;

    Bytes file;
    ASSERT_TRUE(AssemblePng(encoded, picture, file).Ok());
    EXPECT_EQ(PngChunkTypes(file),
              (std::vector<std::string>{"IHDR", "gAMA", "cHRM", "sRGB", "tEXt", "pHYs", "IDAT",
                                        "IDAT", "zTXt", "iTXt", "IEND"}));
    ASSERT_TRUE(Scan(file, &structure).Ok());  // every CRC right
    EXPECT_EQ(structure.kept, picture.chunks);

    picture.layout = PictureLayout::kRgb;  // the encoder wrote another layout
    EXPECT_EQ(AssemblePng(encoded, picture, file).status, PngStatus::kPlatformFailure);
    EXPECT_TRUE(file.empty());
}

}  // namespace
