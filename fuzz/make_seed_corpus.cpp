// Writes the seed corpus of the fuzz targets: small real 24-bit bitmaps,
// some with a message hidden by the core, and crafted length fields, each
// laid out in the input format of the target it seeds.
//
//   cmake --build BUILD --target fuzz_seed_maker
//   BUILD/fuzz/fuzz_seed_maker fuzz/corpus
//
// The output is deterministic, so regenerating changes nothing unless this
// file (or the record format) changes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "bitmap_file.h"
#include "curtain.h"
#include "image_layout.h"
#include "message_sink.h"
#include "png_codec.h"
#include "png_file.h"
#include "platform_crypto.h"
#include "sealed_message.h"
#include "sealed_support.h"

namespace {

std::string g_root;

void Fail(const std::string& what) {
    std::cerr << "fuzz_seed_maker: " << what << "\n";
    std::exit(1);
}

void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(g_root + "/" + target);
    const std::string path = g_root + "/" + target + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        Fail("cannot write " + path + " (does the directory exist?)");
    }
}

// A bottom-up 24-bit bitmap with a smooth, deterministic picture (a
// gradient with a diagonal stripe).
Bytes MakeBitmap(uint32_t width, uint32_t height) {
    Bytes bmp = BitmapFile({int32_t(width), int32_t(height)});
    const uint32_t rowBytes = BitmapRowBytes(int32_t(width), 24);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* pixel = &bmp[kBitmapHeaderBytes + y * rowBytes + x * 3];
            const bool stripe = (x + y) % 7 == 0;
            pixel[0] = uint8_t(stripe ? 250 : 40 + 6 * x);  // blue
            pixel[1] = uint8_t(stripe ? 250 : 30 + 5 * y);  // green
            pixel[2] = uint8_t(stripe ? 20 : 200 - 3 * x);  // red
        }
    }
    return bmp;
}

Bytes Hidden(Bytes image, const std::string& password, const std::string& message) {
    if (!HideMessage(image.data(), int32_t(image.size()), MakePasswordToken(password), message)) {
        Fail("could not hide a seed message");
    }
    return image;
}

// Sets the LSBs of the 32 bytes at `position` to `count`.
Bytes WithLengthField(Bytes image, int32_t position, uint32_t count) {
    if (WriteLengthField(image.data(), int32_t(image.size()), position, count) != 1) {
        Fail("a crafted length field does not fit");
    }
    return image;
}

Bytes Concat(const Bytes& front, const Bytes& back) {
    Bytes all = front;
    all.insert(all.end(), back.begin(), back.end());
    return all;
}

Bytes LittleEndianPrefix(uint64_t value, int width) {
    Bytes bytes(size_t(width), 0);
    PutLittleEndian(bytes, 0, value, width);
    return bytes;
}

// Inputs of the targets that read through libFuzzer's FuzzedDataProvider:
// strings come from the front (a backslash and another byte end one), and
// integers from the back, most significant byte last in the file.
class ProviderInput {
public:
    void String(const std::string& text) {
        for (char c : text) {
            m_front.push_back(uint8_t(c));
            if (c == '\\') {
                m_front.push_back('\\');
            }
        }
        m_front.push_back('\\');
        m_front.push_back('.');
    }
    // `raw` is what the provider reads before mapping it into a range.
    void Integral(uint64_t raw, int width) {
        for (int i = width - 1; i >= 0; --i) {
            m_backInReadOrder.push_back(uint8_t(raw >> (8 * i)));
        }
    }
    Bytes Build(const Bytes& middle) const {
        Bytes all = Concat(m_front, middle);
        all.insert(all.end(), m_backInReadOrder.rbegin(), m_backInReadOrder.rend());
        return all;
    }

private:
    Bytes m_front;
    Bytes m_backInReadOrder;
};

// hide_message: token, message, image length in 0..32768, filling bytes.
Bytes HideInput(const std::string& token, const std::string& message, uint32_t length,
                const Bytes& filling) {
    ProviderInput input;
    input.String(token);
    input.String(message);
    input.Integral(length, 2);
    const Bytes bytes = input.Build(filling);

    FuzzedDataProvider check(bytes.data(), bytes.size());
    if (check.ConsumeRandomLengthString(40) != token ||
        check.ConsumeRandomLengthString(3000) != message ||
        check.ConsumeIntegralInRange<uint32_t>(0, 32 * 1024) != length) {
        Fail("a hide_message seed does not decode as meant");
    }
    return bytes;
}

// curtain_text: text, then an offset in -64..2048, image length, filling.
Bytes CurtainInput(const std::string& text, int32_t offset, uint32_t length, const Bytes& filling) {
    ProviderInput input;
    input.String(text);
    input.Integral(0, 1);  // a near offset, not any 32-bit value
    input.Integral(uint64_t(int64_t(offset) + 64), 2);
    input.Integral(length, 2);
    const Bytes bytes = input.Build(filling);

    FuzzedDataProvider check(bytes.data(), bytes.size());
    if (check.ConsumeRandomLengthString(3000) != text || check.ConsumeBool() ||
        check.ConsumeIntegralInRange<int32_t>(-64, 2048) != offset ||
        check.ConsumeIntegralInRange<uint32_t>(0, 32 * 1024) != length) {
        Fail("a curtain_text seed does not decode as meant");
    }
    return bytes;
}

Bytes Repeat(const std::string& text, size_t times) {
    Bytes bytes;
    for (size_t i = 0; i < times; ++i) {
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
}

void WriteImageSeeds() {
    const Bytes small = MakeBitmap(20, 20);   // 1254 bytes
    const Bytes medium = MakeBitmap(30, 17);  // 1618 bytes, padded rows
    const Bytes large = MakeBitmap(32, 32);   // 3126 bytes
    const int32_t largeCapacity = MessageCapacity(int32_t(large.size()));

    const Bytes hiddenShort = Hidden(medium, "lanterns", "Meet at the old mill at noon.");
    const Bytes hiddenFull =
        Hidden(large, "sixteen-chars-pw", std::string(size_t(largeCapacity), 'q'));
    const Bytes hiddenSpaces = Hidden(small, "pass word", "  two\r\nlines\t \r\n  ");
    const Bytes hiddenBlank = Hidden(small, "\x01\x02\x03\x04\x05\x06\x07\x08", " \t\r\n");
    Bytes failedStep2 = small;  // the password record, then a message too long to fit
    HideMessage(failedStep2.data(), int32_t(failedStep2.size()), MakePasswordToken("lanterns"),
                std::string(200, 'x'));

    const int32_t messageField = kMessageRecordOffset - 32;
    const int32_t passwordField = kPasswordRecordOffset - 32;
    const uint32_t smallSize = uint32_t(small.size());

    const std::string t = "read_records";
    Write(t, "plain-20x20.bmp", small);
    Write(t, "plain-30x17.bmp", medium);
    Write(t, "hidden-short.bmp", hiddenShort);
    Write(t, "hidden-at-capacity.bmp", hiddenFull);
    Write(t, "hidden-trailing-space.bmp", hiddenSpaces);
    Write(t, "hidden-blank-message.bmp", hiddenBlank);
    Write(t, "failed-second-record.bmp", failedStep2);
    Write(t, "empty", Bytes());
    Write(t, "header-only-67", Bytes(small.begin(), small.begin() + 67));
    Write(t, "ends-at-data-offset-100", Bytes(hiddenShort.begin(), hiddenShort.begin() + 100));
    Write(t, "ends-inside-token-200", Bytes(hiddenShort.begin(), hiddenShort.begin() + 200));
    Write(t, "one-short-of-record-1127", Bytes(hiddenShort.begin(), hiddenShort.begin() + 1127));
    Write(t, "count-zero.bmp", WithLengthField(hiddenShort, messageField, 0));
    Write(t, "count-bit31.bmp", WithLengthField(hiddenShort, messageField, 0x80000010u));
    Write(t, "count-not-multiple-of-8.bmp", WithLengthField(hiddenShort, messageField, 13));
    Write(t, "count-over-buffer.bmp", WithLengthField(small, messageField, smallSize + 1));
    Write(t, "count-equals-buffer.bmp", WithLengthField(small, messageField, smallSize));
    // A count whose data positions start inside the buffer but run past it.
    const uint32_t pastEnd = (smallSize - kMessageRecordOffset) / 8 / 8 * 8;
    if (kMessageRecordOffset + 8 * pastEnd > smallSize ||
        kMessageRecordOffset + 8 * pastEnd + 56 <= smallSize) {
        Fail("the run-past-end count does not run past the end");
    }
    Write(t, "record-runs-past-end.bmp", WithLengthField(small, messageField, pastEnd));
    // The message record's last data bit in the buffer's last byte, and one
    // byte short of that.
    const size_t recordEnd = kMessageRecordOffset + 8 * 32 + 56;  // 32 data bytes
    if (ReadLengthField(hiddenShort.data(), int32_t(hiddenShort.size()), messageField) != 32) {
        Fail("the short hidden message is not 32 bytes long");
    }
    Write(t, "record-ends-at-buffer-end",
          Bytes(hiddenShort.begin(), hiddenShort.begin() + recordEnd));
    Write(t, "record-one-byte-past-end",
          Bytes(hiddenShort.begin(), hiddenShort.begin() + recordEnd - 1));
    Write(t, "token-count-over-16.bmp", WithLengthField(hiddenShort, passwordField, 24));

    const std::string u = "uncurtain_text";
    Write(u, "at-100-hidden.bmp", Concat(LittleEndianPrefix(100 - 32, 2), hiddenShort));
    Write(u, "at-320-hidden.bmp", Concat(LittleEndianPrefix(320 - 32, 2), hiddenShort));
    Bytes at944 = large;
    if (CurtainText(at944.data(), int32_t(at944.size()), 944, "the last offset") != 1) {
        Fail("could not curtain at 944");
    }
    Write(u, "at-944-written.bmp", Concat(LittleEndianPrefix(944 - 32, 2), at944));
    Write(u, "at-320-count-not-multiple-of-8.bmp",
          Concat(LittleEndianPrefix(320 - 32, 2), WithLengthField(small, messageField, 13)));
    Write(u, "at-32-short",
          Concat(LittleEndianPrefix(0, 2), Bytes(small.begin(), small.begin() + 40)));

    const std::string l = "length_field";
    auto fieldInput = [](int32_t position, uint32_t count, const Bytes& image) {
        return Concat(
            Concat(LittleEndianPrefix(uint32_t(position), 4), LittleEndianPrefix(count, 4)), image);
    };
    Write(l, "message-field-of-hidden.bmp", fieldInput(messageField, 32, hiddenShort));
    Write(l, "negative-position", fieldInput(-1, 8, Bytes(small.begin(), small.begin() + 200)));
    Write(l, "position-near-int-max",
          fieldInput(std::numeric_limits<int32_t>::max() - 31, 8,
                     Bytes(small.begin(), small.begin() + 200)));
    Write(l, "field-ends-at-buffer-end",
          fieldInput(168, 16, Bytes(small.begin(), small.begin() + 200)));
    Write(l, "field-one-past-end", fieldInput(169, 16, Bytes(small.begin(), small.begin() + 200)));
    Write(l, "count-bit31", fieldInput(0, 0x80000008u, Bytes(small.begin(), small.begin() + 100)));

    const std::string h = "hide_message";
    const std::string token = MakePasswordToken("lanterns at dusk");
    Write(h, "short-in-bitmap", HideInput(token, "Meet at the old mill.", smallSize, small));
    const uint32_t exact = 8 * 24 + 1000;  // a 17..24-byte message at its smallest image
    Write(h, "exact-minimal-size", HideInput(token, std::string(20, 'm'), exact, small));
    Write(h, "one-byte-too-small", HideInput(token, std::string(20, 'm'), exact - 1, small));
    Write(h, "token-of-17-bytes", HideInput(token + "x", "hello", smallSize, small));
    Write(h, "empty-message", HideInput(token, "", smallSize, small));
    Write(h, "trailing-space-and-zero",
          HideInput(token, std::string("text \t\r\n", 8) + std::string(1, '\0') + "after", 2048,
                    small));

    const std::string c = "curtain_text";
    Write(c, "at-320", CurtainInput("curtained", 320, smallSize, small));
    Write(c, "at-944", CurtainInput("curtained", 944, 1128, small));
    Write(c, "at-945", CurtainInput("curtained", 945, 2048, small));
    Write(c, "at-31", CurtainInput("curtained", 31, 2048, small));
    Write(c, "at-negative", CurtainInput("curtained", -40, 2048, small));

    const std::string b = "blowfish_modes";
    auto cipherInput = [](const std::string& key, const Bytes& vector, int32_t mode,
                          const Bytes& data) {
        Bytes bytes{uint8_t(key.size() - 1)};
        bytes.insert(bytes.end(), key.begin(), key.end());
        bytes.insert(bytes.end(), vector.begin(), vector.end());
        const Bytes modeBytes = LittleEndianPrefix(uint32_t(mode), 4);
        bytes.insert(bytes.end(), modeBytes.begin(), modeBytes.end());
        bytes.insert(bytes.end(), data.begin(), data.end());
        return bytes;
    };
    const Bytes zero(8, 0);
    const Bytes vector{1, 35, 69, 103, 137, 171, 205, 239};
    Write(b, "fixed-key-two-blocks", cipherInput(kCurtainKey, zero, 3, Repeat("8 bytes!", 2)));
    Write(b, "one-byte-key", cipherInput("k", vector, -1, Repeat("abcdefgh", 3)));
    Write(b, "key-of-72", cipherInput(std::string(72, 'K'), vector, 7, Repeat("12345678", 4)));
    Write(b, "key-of-57", cipherInput(std::string(57, 'z'), zero, 3, Repeat("zzzzzzzz", 1)));
    Write(b, "ragged-length", cipherInput("ragged", vector, 3, Repeat("abc", 5)));

    const std::string r = "record_bits";
    Write(r, "no-data", Concat(LittleEndianPrefix(0, 2), Repeat("\x01\xfe", 40)));
    Write(r, "seven-bytes",
          Concat(LittleEndianPrefix(7, 2), Bytes(small.begin(), small.begin() + 200)));
    Write(r, "twenty-five-bytes",
          Concat(LittleEndianPrefix(25, 2), Bytes(medium.begin(), medium.begin() + 400)));
    Write(r, "past-one-gather-chunk",
          Concat(LittleEndianPrefix(1024 + 23, 2), Bytes(large.begin(), large.end())));

    // Carriers of every kind: each header size, palettes, masks, run
    // lengths, and files of other formats.
    const std::string k = "inspect_carrier";
    auto bitmap = [](int32_t width, int32_t height, uint16_t bits, uint32_t header,
                     uint32_t compression, std::initializer_list<uint32_t> masks) {
        BitmapShape shape;
        shape.width = width;
        shape.height = height;
        shape.bitsPerPixel = bits;
        shape.headerBytes = header;
        shape.compression = compression;
        size_t i = 0;
        for (uint32_t mask : masks) shape.masks[i++] = mask;
        return BitmapFileWithPixels(shape, uint32_t(width * 131 + header));
    };
    Write(k, "plain-24.bmp", small);
    Write(k, "core-12-24.bmp", bitmap(9, 7, 24, 12, 0, {}));
    Write(k, "v5-24-top-down.bmp", bitmap(11, -6, 24, 124, 0, {}));
    Write(k, "v4-32-bit-fields.bmp", bitmap(5, 5, 32, 108, 3, {0xFF, 0xFF00, 0xFF0000, 0}));
    Write(k, "v5-32-alpha.bmp", bitmap(5, 5, 32, 124, 3, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}));
    Write(k, "v3-16-565.bmp", bitmap(7, 3, 16, 56, 3, {0xF800, 0x07E0, 0x1F, 0}));
    Write(k, "os2-64-24.bmp", bitmap(6, 4, 24, 64, 0, {}));
    Write(k, "info-40-alpha-fields.bmp",
          bitmap(4, 4, 32, 40, 6, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}));
    Write(k, "palette-8.bmp", bitmap(16, 16, 8, 40, 0, {}));
    Write(k, "palette-4-v5.bmp", bitmap(9, 9, 4, 124, 0, {}));
    Write(k, "rle8.bmp", bitmap(8, 8, 8, 40, 1, {}));
    Write(k, "png-signature", Concat(Repeat("\x89PNG\r\n\x1a\n", 1), Repeat("IHDR", 8)));
    Write(k, "text", Repeat("BMW and other words ", 20));

    // Sealed with the fuzz target's pass phrase and its quick key derivation,
    // so that the fuzzer starts from a seal it can open.
    const std::string s = "sealed_bitmap";
    const QuickKdfCrypto quick(PlatformCrypto());
    Bytes sealed = small;
    CountingRandom counting;
    CarrierVerdict carrier;
    if (SealMessageInBitmap(sealed.data(), sealed.size(), "a sealed seed", "fuzzing pass phrase",
                            SealServices{quick, counting, SealProgress()},
                            carrier) != SealStatus::kSealed) {
        Fail("cannot seal the seed");
    }
    Write(s, "plain-20x20.bmp", small);
    Write(s, "sealed-20x20.bmp", sealed);
    Write(s, "cut-inside-pixels.bmp", Bytes(sealed.begin(), sealed.end() - 100));
    Write(s, "top-down-32-bit.bmp", PictureBitmap(9, -7, 32, 5));
    Write(s, "palette-8-bit.bmp", BitmapFile({16, 16, 8, 0}));

    const std::string a = "command_line";
    auto arguments = [](std::initializer_list<std::string> words) {
        Bytes bytes;
        for (const std::string& word : words) {
            if (!bytes.empty()) {
                bytes.push_back(0);
            }
            bytes.insert(bytes.end(), word.begin(), word.end());
        }
        return bytes;
    };
    Write(a, "hide-full",
          arguments({"hide", "--image", "in.bmp", "--out", "out.bmp", "--message", "Meet at noon.",
                     "--password-file", "pw.txt"}));
    Write(a, "hide-inline-values",
          arguments({"hide", "--image=in.bmp", "--out=in.bmp", "--message-file=-",
                     "--password-file=pw"}));
    Write(a, "hide-both-from-stdin",
          arguments({"hide", "--image", "a", "--out", "b", "--message-file", "-", "--password-file",
                     "-"}));
    Write(a, "hide-missing-value", arguments({"hide", "--image"}));
    Write(a, "hide-twice-and-empty",
          arguments({"hide", "--image", "a", "--image=", "--message", "", "--out", "c"}));
    Write(a, "hide-plain-header",
          arguments({"hide", "--image", "a", "--out", "b", "--message", "m", "--plain-header"}));
    Write(a, "hide-force-both-and-value",
          arguments({"hide", "--force", "--image", "a", "--plain-header", "--force=1"}));
    Write(a, "reveal", arguments({"reveal", "--image=a.bmp", "--password-file=-"}));
    Write(a, "reveal-help-wins", arguments({"reveal", "--bogus", "--help"}));
    Write(a, "info", arguments({"info", "--image", "x.bmp"}));
    Write(a, "info-with-password", arguments({"info", "--image", "x.bmp", "--password-file", "p"}));
    Write(a, "help-hide", arguments({"help", "hide"}));
    Write(a, "version", arguments({"--version"}));
    Write(a, "dash-dash", arguments({"hide", "--", "-h=1", "-"}));
}

}  // namespace

// Small PNGs of every carrier layout, hand-built (stored zlib blocks) and as
// the codec writes them (filtered, deflated), with text and colour chunks;
// the kinds that are refused; and damaged ones.
void WritePngSeeds() {
    const std::string t = "read_png";
    const std::vector<Bytes> before = {
        PngChunk("gAMA", {0, 0, 0xb1, 0x8f}), PngChunk("sRGB", {0}),
        PngChunk("tEXt", {'T', 'i', 't', 'l', 'e', 0, 'd', 'u', 's', 'k'}),
        PngChunk("pHYs", {0, 0, 0x0b, 0x13, 0, 0, 0x0b, 0x13, 1})};
    const std::vector<Bytes> after = {PngChunk("zTXt", Concat({'c', 0, 0}, ZlibStored({'h', 'i'})))};
    const char* names[] = {"grey", "", "rgb", "", "grey-alpha", "", "rgba"};
    for (uint8_t type : {0, 2, 4, 6}) {
        for (bool interlaced : {false, true}) {
            const std::string name =
                std::string(names[type]) + (interlaced ? "-interlaced" : "") + "-12x9";
            const Bytes built =
                PngFile(RandomPngImage(12, 9, type, 100 + type, interlaced), before, after, 200);
            Write(t, name + ".png", built);
            Picture picture;
            Bytes written;
            if (!ReadPng(built.data(), built.size(), picture).Ok() ||
                !WritePng(picture, written).Ok()) {
                Fail("a PNG seed does not read and write");
            }
            if (!interlaced) {
                Write(t, name + "-encoded.png", written);
            }
        }
    }
    PngImage palette = RandomPngImage(8, 8, 0, 7);
    palette.colourType = 3;
    Write(t, "palette.png", PngFile(palette, {PngChunk("PLTE", Bytes(768, 0x40))}));
    PngImage deep = RandomPngImage(4, 4, 6, 8);
    deep.bitDepth = 16;
    Write(t, "rgba-16-bit.png", PngFile(deep));
    Write(t, "rgb-trns.png", PngFile(RandomPngImage(6, 6, 2, 9), {PngChunk("tRNS", Bytes(6, 0))}));
    PngImage zeros = RandomPngImage(64, 64, 0, 1);
    zeros.samples.assign(zeros.samples.size(), 0);
    Write(t, "grey-zeros-bomb-after-rows.png", PngFileWithImageData(zeros, ZlibZeros(65 * 64 + 100000)));
    Bytes cut = PngFile(RandomPngImage(10, 10, 2, 11));
    cut.resize(cut.size() - 20);
    Write(t, "rgb-cut.png", cut);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        Fail("usage: fuzz_seed_maker CORPUS_DIR (with one directory per target)");
    }
    g_root = argv[1];
    SetMessageSink(nullptr);
    WriteImageSeeds();
    WritePngSeeds();
    std::cout << "fuzz_seed_maker: seeds written under " << g_root << "\n";
    return 0;
}
