#include "picture_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>

Picture MustRead(const Bytes& file) {
    Picture picture;
    const PngResult result = ReadPng(file.data(), file.size(), picture);
    EXPECT_TRUE(result.Ok()) << Describe(result);
    return picture;
}

Bytes MustWrite(const Picture& picture) {
    Bytes file;
    const PngResult result = WritePng(picture, file);
    EXPECT_TRUE(result.Ok()) << Describe(result);
    return file;
}

void NudgeColourSamples(Picture& picture, size_t step) {
    const size_t channels = ChannelsOf(picture.layout);
    const size_t colours = HasAlpha(picture.layout) ? channels - 1 : channels;
    for (size_t i = 0; i < picture.samples.size(); i += step) {
        if (i % channels >= colours) {
            continue;
        }
        unsigned char& sample = picture.samples[i];
        sample = sample == 255 ? 254 : (i / step) % 2 == 0 || sample == 0 ? sample + 1 : sample - 1;
    }
}

int LargestDifference(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        largest = std::max(largest, std::abs(int{a[i]} - int{b[i]}));
    }
    return a.size() == b.size() ? largest : 256;
}

namespace {

// The bytes of a literal, zero bytes inside it included.
template <size_t N>
Bytes Text(const char (&text)[N]) {
    return Bytes(text, text + N - 1);
}

Bytes Concat(Bytes front, const Bytes& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

}  // namespace

std::vector<Bytes> ChunksBeforeImage() {
    return {
        PngChunk("gAMA", FromHex("0000B18F")),  // 1/2.2
        PngChunk("cHRM", FromHex("00007A2600008084"
                                 "0000FA00000080E8"
                                 "000075300000EA60"
                                 "00003A9800001770")),
        PngChunk("sRGB", {0}),
        PngChunk("tEXt", Text("Title\0Harbour at dusk")),
        PngChunk("pHYs", FromHex("00000B1300000B1301")),  // 2835 dots a metre
        PngChunk("tIME", FromHex("07EA0C08120000")),      // dropped
        PngChunk("prVt", Text("private, dropped")),
    };
}

std::vector<Bytes> ChunksAfterImage() {
    return {
        PngChunk("zTXt", Concat(Text("Comment\0\0"), ZlibStored(Text("deflated text")))),
        PngChunk("iTXt", Text("Author\0\0\0en\0Autor\0M\xc3\xb6we")),
    };
}

std::string Describe(const PngResult& result) {
    return "status " + std::to_string(static_cast<int>(result.status)) + " refusal " +
           std::to_string(static_cast<int>(result.refusal)) + ": " + result.message;
}
