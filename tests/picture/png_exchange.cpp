// Trades PNG files between the platforms' codecs (scripts/png-cross-check.sh):
//
//   morvane_png_exchange write DIR [COVERS]   pictures written by this platform's encoder
//   morvane_png_exchange check DIR            read them with this platform's decoder
//
// `write` reads hand-built pictures (and, when COVERS is given, its first
// RGB and first greyscale photo), changes every third colour sample by 1
// and writes NAME.png with this platform's codec, beside NAME.ref: the same
// samples and chunks in a hand-built file that no codec wrote. `check`
// reads both with its own codec and compares them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "picture_test_support.h"

namespace fs = std::filesystem;

namespace {

Bytes Load(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Save(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

// The picture as a hand-built file: stored zlib blocks, its chunks in place.
Bytes Reference(const Picture& picture) {
    PngImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.colourType = static_cast<uint8_t>(picture.layout);
    image.samples = picture.samples;
    std::vector<Bytes> before, after;
    for (const PictureChunk& chunk : picture.chunks) {
        (chunk.place == PictureChunk::Place::kBeforeImageData ? before : after)
            .push_back(PngChunk(chunk.type, chunk.data));
    }
    return PngFile(image, before, after);
}

bool Read(const Bytes& file, Picture& picture, const std::string& name) {
    const PngResult result = ReadPng(file.data(), file.size(), picture);
    if (!result.Ok()) {
        std::cout << "png-exchange: " << name << ": " << result.message << "\n";
    }
    return result.Ok();
}

int Write(const fs::path& dir, const std::string& covers) {
    std::vector<std::pair<std::string, Bytes>> sources;
    const char* names[] = {"grey", "rgb", "grey-alpha", "rgba"};
    const uint8_t types[] = {0, 2, 4, 6};
    for (int i = 0; i < 4; ++i) {
        const PngImage image = RandomPngImage(61, 47, types[i], 500 + i, true);
        sources.emplace_back(std::string(names[i]) + "-interlaced",
                             PngFile(image, ChunksBeforeImage(), ChunksAfterImage()));
    }
    if (!covers.empty()) {
        std::vector<fs::path> photos;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(covers, error)) {
            photos.push_back(entry.path());
        }
        std::sort(photos.begin(), photos.end());
        bool haveGrey = false, haveRgb = false;
        for (const fs::path& photo : photos) {
            PngHeader header;
            const Bytes file = Load(photo);
            if (photo.extension() != ".png" || !ReadPngHeader(file.data(), file.size(), header)) {
                continue;
            }
            bool& have = header.colourType == 0 ? haveGrey : haveRgb;
            if (!have) {
                have = true;
                sources.emplace_back("cover-" + photo.stem().string(), file);
            }
        }
    }
    int failed = 0;
    for (const auto& [name, file] : sources) {
        Picture picture;
        if (!Read(file, picture, name)) {
            ++failed;
            continue;
        }
        NudgeColourSamples(picture, 3);
        Bytes written;
        const PngResult result = WritePng(picture, written);
        if (result.refusal == PngRefusal::kNoEncoder) {
            std::cout << "png-exchange: " << name << ": not written (" << result.message << ")\n";
            continue;
        }
        if (!result.Ok() || !Save(dir / (name + ".png"), written) ||
            !Save(dir / (name + ".ref"), Reference(picture))) {
            std::cout << "png-exchange: " << name << ": cannot write (" << result.message << ")\n";
            ++failed;
            continue;
        }
        std::cout << "png-exchange: wrote " << name << ".png with " << PngCodecName() << "\n";
    }
    return failed == 0 ? 0 : 1;
}

int Check(const fs::path& dir) {
    int passed = 0, failed = 0;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".png") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string name = path.stem().string();
        fs::path refPath = path;
        refPath.replace_extension(".ref");
        Picture written, reference;
        const bool same =
            Read(Load(path), written, name) && Read(Load(refPath), reference, name + ".ref") &&
            written.width == reference.width && written.height == reference.height &&
            written.layout == reference.layout && written.samples == reference.samples &&
            written.chunks == reference.chunks && !written.interlaced;
        std::cout << "png-exchange: " << (same ? "ok: " : "FAILED: ") << PngCodecName() << " reads "
                  << name << ".png\n";
        ++(same ? passed : failed);
    }
    std::cout << "png-exchange: " << passed << " passed, " << failed << " failed\n";
    return failed == 0 && passed > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc >= 3 ? argv[1] : "";
    if (command == "write") {
        return Write(argv[2], argc >= 4 ? argv[3] : "");
    }
    if (command == "check") {
        return Check(argv[2]);
    }
    std::cerr << "usage: morvane_png_exchange write DIR [COVERS] | check DIR\n";
    return 2;
}
