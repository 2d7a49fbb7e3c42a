// The fast loops against the plain ones they replace: the interleaved ECB
// loops of CBlowfish against EncryptBlock and DecryptBlock one block at a
// time, the key schedule's processor-specific variant against the portable
// one, and the word-at-a-time record bit codec against the per-bit loops.
// Every comparison is of whole buffers, guard bytes included, so a fast
// path that writes one byte or one bit too many fails as surely as one that
// computes a wrong bit. Buffers whose last byte is the last byte used let
// the sanitizer run catch any read past the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "blowfish.h"
#include "blowfish_rounds.h"
#include "blowfish_tables.h"
#include "curtain.h"
#include "image_layout.h"
#include "lsb_codec.h"
#include "message_sink.h"
#include "test_support.h"

namespace {

constexpr size_t kGuard = 16;
const unsigned char* CurtainKeyBytes() {
    return reinterpret_cast<const unsigned char*>(kCurtainKey);
}

// A heap block of exactly `size` bytes whose usable part starts `skew`
// bytes after the allocation's start, so that its first byte has any
// alignment and its last byte is the last byte of the allocation.
class SkewedBuffer {
public:
    SkewedBuffer(size_t size, size_t skew)
        : m_storage(new unsigned char[size + skew]), m_skew(skew), m_size(size) {}
    unsigned char* data() { return m_storage.get() + m_skew; }
    size_t size() const { return m_size; }
    void Fill(const Bytes& bytes) { std::memcpy(data(), bytes.data(), m_size); }
    Bytes Contents() { return Bytes(data(), data() + m_size); }

private:
    std::unique_ptr<unsigned char[]> m_storage;
    size_t m_skew;
    size_t m_size;
};

Bytes PlainEcb(const CBlowfish& cipher, const Bytes& input, bool encrypt) {
    Bytes output(input.size());
    for (size_t i = 0; i < input.size(); i += 8) {
        BLOCK64 block;
        PackBlock(input.data() + i, block);
        if (encrypt) {
            cipher.EncryptBlock(block);
        } else {
            cipher.DecryptBlock(block);
        }
        UnpackBlock(block, output.data() + i);
    }
    return output;
}

void BufferEcb(const CBlowfish& cipher, const unsigned char* input, unsigned char* output,
               size_t length, bool encrypt) {
    if (encrypt) {
        cipher.EncryptBuffer(input, output, static_cast<uint32_t>(length), CBlowfish::ECB);
    } else {
        cipher.DecryptBuffer(input, output, static_cast<uint32_t>(length), CBlowfish::ECB);
    }
}

// Every length from 8 to 4096 that the buffer operations accept, each at
// one of the 16 alignments of its input and (another) of its output, in
// place and into a separate buffer.
TEST(FastEcb, InterleavedBlocksMatchOneBlockAtATime) {
    std::mt19937 random(PropertySeed());
    const CBlowfish cipher(CurtainKeyBytes(), kCurtainKeyLength, BLOCK64{0, 0});
    for (size_t length = 8; length <= 4096; length += 8) {
        const Bytes input = RandomBytes(length, random());
        const size_t inSkew = (length / 8) % 16;
        const size_t outSkew = (length / 8 * 7 + 3) % 16;
        for (const bool encrypt : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "length " << length << (encrypt ? " encrypt" : " decrypt"));
            const Bytes expected = PlainEcb(cipher, input, encrypt);

            SkewedBuffer source(length, inSkew);
            source.Fill(input);
            SkewedBuffer target(length, outSkew);
            BufferEcb(cipher, source.data(), target.data(), length, encrypt);
            EXPECT_EQ(target.Contents(), expected);
            EXPECT_EQ(source.Contents(), input) << "the input was changed";

            BufferEcb(cipher, source.data(), source.data(), length, encrypt);
            EXPECT_EQ(source.Contents(), expected) << "in place";
        }
    }
}

TEST(FastEcb, OutputOutsideTheLengthIsUntouchedAtEveryAlignment) {
    std::mt19937 random(PropertySeed() + 1);
    const CBlowfish cipher(CurtainKeyBytes(), kCurtainKeyLength, BLOCK64{0, 0});
    for (const size_t length : {8u, 24u, 32u, 40u, 1000u}) {
        for (size_t skew = 0; skew < 16; ++skew) {
            SCOPED_TRACE(testing::Message() << "length " << length << " skew " << skew);
            const Bytes input = RandomBytes(length, random());
            Bytes output = RandomBytes(kGuard + length + kGuard, random());
            Bytes expected = output;
            const Bytes plain = PlainEcb(cipher, input, true);
            std::copy(plain.begin(), plain.end(), expected.begin() + kGuard);
            // Shift the whole frame so the output starts at every alignment.
            SkewedBuffer frame(output.size(), skew);
            frame.Fill(output);
            BufferEcb(cipher, input.data(), frame.data() + kGuard, length, true);
            EXPECT_EQ(frame.Contents(), expected);
        }
    }
}

TEST(FastEcb, RandomKeysAgreeWithThePlainBlocks) {
    std::mt19937 random(PropertySeed() + 2);
    for (int round = 0; round < 40; ++round) {
        const Bytes key = RandomBytes(1 + random() % 56, random());
        const CBlowfish cipher(key.data(), static_cast<uint32_t>(key.size()), BLOCK64{0, 0});
        const Bytes input = RandomBytes(8 * (1 + random() % 70), random());
        SCOPED_TRACE(testing::Message() << "round " << round << " key " << ToHex(key));
        Bytes output(input.size());
        BufferEcb(cipher, input.data(), output.data(), input.size(), true);
        EXPECT_EQ(output, PlainEcb(cipher, input, true));
        BufferEcb(cipher, input.data(), output.data(), input.size(), false);
        EXPECT_EQ(output, PlainEcb(cipher, input, false));
    }
}

// On a processor with BMI1 the constructor takes the variant that uses it;
// elsewhere both calls run the same code and the test still holds.
TEST(FastKeySchedule, ProcessorSpecificTablesEqualThePortableOnes) {
    std::mt19937 random(PropertySeed() + 6);
    for (int round = 0; round < 20; ++round) {
        uint32_t p[18];
        uint32_t s[4][256];
        std::memcpy(p, kBlowfishInitialP, sizeof p);
        std::memcpy(s, kBlowfishInitialS, sizeof s);
        for (auto& word : p) {
            word ^= static_cast<uint32_t>(random());  // stands for any key
        }
        uint32_t portableP[18];
        uint32_t portableS[4][256];
        std::memcpy(portableP, p, sizeof p);
        std::memcpy(portableS, s, sizeof s);

        blowfish_rounds::ExpandKeySchedule(p, s);
        blowfish_rounds::ExpandKeySchedulePortable(portableP, portableS);
        EXPECT_EQ(std::memcmp(p, portableP, sizeof p), 0) << "round " << round;
        EXPECT_EQ(std::memcmp(s, portableS, sizeof s), 0) << "round " << round;
    }
}

// Every path of the fast codec that this build and processor can run.
std::vector<LsbCodecPath> AvailablePaths() {
    std::vector<LsbCodecPath> paths;
    for (const auto path : {LsbCodecPath::Words, LsbCodecPath::Sse2, LsbCodecPath::Avx2}) {
        if (LsbCodecPathAvailable(path)) {
            paths.push_back(path);
        }
    }
    return paths;
}

const char* PathName(LsbCodecPath path) {
    switch (path) {
        case LsbCodecPath::Words:
            return "words";
        case LsbCodecPath::Sse2:
            return "SSE2";
        case LsbCodecPath::Avx2:
            return "AVX2";
    }
    return "?";
}

// The record codec's fast paths against the per-bit loop on one span of n
// data bytes, surrounded by guard bytes, the span starting at alignment
// `skew`.
void ExpectScatterMatches(size_t n, size_t skew, std::mt19937& random) {
    const size_t spanBytes = 8 * n + 56;
    const Bytes data = RandomBytes(n, random());
    const Bytes original = RandomBytes(kGuard + spanBytes + kGuard, random());

    Bytes expected = original;
    ScatterRecordBitsReference(expected.data() + kGuard, data.data(), n);

    for (const auto path : AvailablePaths()) {
        SCOPED_TRACE(testing::Message() << "n " << n << " skew " << skew << " " << PathName(path));
        SkewedBuffer fast(original.size(), skew);
        fast.Fill(original);
        ScatterRecordBitsVia(path, fast.data() + kGuard, data.data(), n);
        ASSERT_EQ(fast.Contents(), expected);
    }
}

void ExpectGatherMatches(size_t n, size_t skew, std::mt19937& random) {
    const size_t spanBytes = 8 * n + 56;
    SkewedBuffer span(spanBytes, skew);
    span.Fill(RandomBytes(spanBytes, random()));

    const Bytes garbage = RandomBytes(n + kGuard, random());
    Bytes expected = garbage;
    GatherRecordBitsReference(span.data(), expected.data(), n);
    for (const auto path : AvailablePaths()) {
        SCOPED_TRACE(testing::Message() << "n " << n << " skew " << skew << " " << PathName(path));
        Bytes fast = garbage;
        GatherRecordBitsVia(path, span.data(), fast.data(), n);
        ASSERT_EQ(fast, expected);
    }
}

TEST(FastLsbCodec, TheWidestPathIsTheDefault) {
    // Printed so that a run shows which paths it checked.
    for (const auto path : AvailablePaths()) {
        std::printf("record bit codec path available: %s\n", PathName(path));
    }
    std::mt19937 random(PropertySeed() + 8);
    const size_t n = 777;
    const Bytes data = RandomBytes(n, random());
    const Bytes original = RandomBytes(8 * n + 56, random());
    Bytes viaDefault = original;
    ScatterRecordBits(viaDefault.data(), data.data(), n);
    Bytes viaWidest = original;
    ScatterRecordBitsVia(AvailablePaths().back(), viaWidest.data(), data.data(), n);
    EXPECT_EQ(viaDefault, viaWidest);
    EXPECT_TRUE(LsbCodecPathAvailable(LsbCodecPath::Words));
#if defined(__i386__) || defined(__x86_64__)
    // Every x86 build has the SSE2 loops (the 32-bit Windows one through -msse2).
    EXPECT_TRUE(LsbCodecPathAvailable(LsbCodecPath::Sse2));
#endif
}

// Every n up to 300 (the first and last groups, which carry fewer than
// eight data bytes, and every remainder of the wide loops), then every
// multiple of 8 up to 4096, then a few spans longer than a gather chunk.
TEST(FastLsbCodec, ScatterWritesExactlyTheBitsOfThePlainLoop) {
    std::mt19937 random(PropertySeed() + 3);
    for (size_t n = 0; n <= 300; ++n) {
        ExpectScatterMatches(n, n % 16, random);
    }
    for (size_t n = 304; n <= 4096; n += 8) {
        ExpectScatterMatches(n, (n / 8) % 16, random);
    }
    for (const size_t n : {5000u, 10007u, 65536u}) {
        for (const size_t skew : {0u, 3u, 8u, 13u}) {
            ExpectScatterMatches(n, skew, random);
        }
    }
}

TEST(FastLsbCodec, GatherReadsTheBytesOfThePlainLoop) {
    std::mt19937 random(PropertySeed() + 4);
    for (size_t n = 0; n <= 300; ++n) {
        ExpectGatherMatches(n, n % 16, random);
    }
    for (size_t n = 304; n <= 4096; n += 8) {
        ExpectGatherMatches(n, (n / 8) % 16, random);
    }
    for (const size_t n : {1023u, 1024u, 1025u, 2048u, 5000u, 10007u, 65536u}) {
        for (const size_t skew : {0u, 3u, 8u, 13u}) {
            ExpectGatherMatches(n, skew, random);
        }
    }
}

// What CurtainText must leave in an image: the length field, then the
// plain per-bit placement of the plain per-block encryption of the text.
Bytes PlainCurtain(Bytes image, int32_t offset, const std::string& text) {
    const size_t n = (text.size() + 7) / 8 * 8;
    Bytes stored(n, 0);
    std::memcpy(stored.data(), text.data(), text.size());
    const CBlowfish cipher(CurtainKeyBytes(), kCurtainKeyLength, BLOCK64{0, 0});
    const Bytes data = PlainEcb(cipher, stored, true);
    for (int k = 0; k < 32; ++k) {
        unsigned char& byte = image[offset - 32 + k];
        byte = static_cast<unsigned char>((byte & 0xFE) | ((n >> k) & 1));
    }
    ScatterRecordBitsReference(image.data() + offset, data.data(), n);
    return image;
}

// Every data offset the codec accepts, in an image of exactly the smallest
// size that takes the record, starting at every alignment in turn: the
// record's last byte is then close to the end of the allocation.
TEST(FastLsbCodec, CurtainAndUncurtainAgreeWithThePlainLoopsAtEveryOffset) {
    MessageRecorder messages;
    std::mt19937 random(PropertySeed() + 5);
    for (int32_t offset = 32; offset <= 944; ++offset) {
        std::string text(1 + random() % 90, ' ');
        for (auto& c : text) {
            c = static_cast<char>('!' + random() % 94);
        }
        const size_t n = (text.size() + 7) / 8 * 8;
        const size_t length = 8 * n + 1000;
        SCOPED_TRACE(testing::Message() << "offset " << offset << " text " << text);
        const Bytes original = RandomBytes(length, random());

        SkewedBuffer image(length, static_cast<size_t>(offset) % 16);
        image.Fill(original);
        ASSERT_EQ(CurtainText(image.data(), static_cast<int32_t>(length), offset, text), 1);
        ASSERT_EQ(image.Contents(), PlainCurtain(original, offset, text));
        EXPECT_EQ(UncurtainText(image.data(), static_cast<int32_t>(length), offset), text);
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// A record whose span ends exactly at the end of the buffer is read in full
// (the smallest buffer UncurtainText accepts), at every alignment.
TEST(FastLsbCodec, RecordEndingAtTheLastByteIsReadWithoutReadingPastIt) {
    MessageRecorder messages;
    const std::string text = "A record whose span ends at the buffer's last byte.";
    const int32_t offset = 320;
    const size_t n = (text.size() + 7) / 8 * 8;
    const size_t writable = 8 * n + 1000;
    Bytes image = RandomBytes(writable, 7);
    ASSERT_EQ(CurtainText(image.data(), static_cast<int32_t>(writable), offset, text), 1);
    const size_t end = offset + 8 * n + 56;
    for (size_t skew = 0; skew < 16; ++skew) {
        SkewedBuffer exact(end, skew);
        std::memcpy(exact.data(), image.data(), end);
        EXPECT_EQ(UncurtainText(exact.data(), static_cast<int32_t>(end), offset), text)
            << "skew " << skew;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

// The hide that takes the message over (the command-line tool's, so that a
// long message is held once) writes the same bytes as the one that copies.
TEST(FastHide, MessageTakenOverGivesTheSameImageAsMessageCopied) {
    MessageRecorder messages;
    std::mt19937 random(PropertySeed() + 7);
    for (int round = 0; round < 20; ++round) {
        std::string message(1 + random() % 3000, ' ');
        for (auto& c : message) {
            c = static_cast<char>(1 + random() % 255);
        }
        const std::string token = MakePasswordToken("password" + std::to_string(round));
        // The smallest image that takes both records, and a little more.
        const size_t length =
            std::max<size_t>(8 * ((message.size() + 7) / 8 * 8) + 1000, 1128) + random() % 64;
        const Bytes original = RandomBytes(length, random());

        Bytes copied = original;
        ASSERT_TRUE(HideMessage(copied.data(), static_cast<int32_t>(length), token, message));
        Bytes taken = original;
        std::string handedOver = message;
        ASSERT_TRUE(
            HideMessage(taken.data(), static_cast<int32_t>(length), token, std::move(handedOver)));
        EXPECT_EQ(taken, copied) << "round " << round;
    }
    EXPECT_TRUE(messages.Messages().empty());
}

}  // namespace
