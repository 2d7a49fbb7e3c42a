// reveal and info on files that hold no valid hidden message: each ends with
// a defined exit status and, for reveal, one clear line naming the file.
#include <cstdint>
#include <random>

#include "cli_fixture.h"
#include "record_layout.h"

namespace {

constexpr size_t kPasswordLengthField = 68;
constexpr size_t kMessageLengthField = 288;

class HostileFileTest : public CliTest {
protected:
    // reveal refuses with exit 3 and one line; info answers "no".
    void ExpectNoHiddenMessage(const std::string& name, const Bytes& contents) {
        const std::string path = m_folder / name;
        WriteBytes(path, contents);
        const ProcessResult revealed = Reveal(path, "lanterns42");
        EXPECT_EQ(revealed.exitCode, 3) << name << "\n" << Describe(revealed);
        EXPECT_EQ(revealed.out, "") << name;
        EXPECT_EQ(LineCount(revealed.err), 1) << name << "\n" << revealed.err;
        EXPECT_NE(revealed.err.find(name), std::string::npos) << revealed.err;

        const ProcessResult info = Info(path);
        EXPECT_EQ(info.exitCode, 0) << name << "\n" << Describe(info);
        EXPECT_NE(info.out.find("Hidden message: no"), std::string::npos) << name << "\n"
                                                                          << info.out;
        EXPECT_NE(info.out.find(std::to_string(contents.size()) + " bytes"), std::string::npos)
            << info.out;
        EXPECT_EQ(info.err, "") << name;
    }

    Bytes SampleBytes(size_t size) {
        Bytes bytes = ReadBytes(MakeSample("sample.bmp", 64, 64));
        bytes.resize(size, 0x5A);
        return bytes;
    }
};

TEST_F(HostileFileTest, EmptyAndHeaderOnlyFiles) {
    ExpectNoHiddenMessage("empty.bmp", Bytes());
    ExpectNoHiddenMessage("short67.bmp", SampleBytes(67));
    ExpectNoHiddenMessage("short100.bmp", SampleBytes(100));
}

TEST_F(HostileFileTest, PlainBitmapWithoutMessage) {
    ExpectNoHiddenMessage("plain.bmp", SampleBytes(5000));
}

TEST_F(HostileFileTest, RandomBytes) {
    for (const unsigned seed : {1u, 2u, 3u, 20240611u}) {
        std::mt19937 random(seed);
        Bytes bytes(1 + random() % 20000);
        for (unsigned char& b : bytes) {
            b = static_cast<unsigned char>(random());
        }
        ExpectNoHiddenMessage("random-" + std::to_string(seed) + ".bin", bytes);
    }
}

TEST_F(HostileFileTest, LengthFieldsClaimingMoreThanTheFile) {
    for (const uint32_t count : {5000u, 0x7FFFFFF8u, 0x80000000u, 0xFFFFFFFFu}) {
        Bytes bytes = SampleBytes(1200);
        PutLsbWord(bytes, kPasswordLengthField, count);
        ExpectNoHiddenMessage("count-" + std::to_string(count) + ".bmp", bytes);
    }
    // Within the file, but the record's data would run past its end.
    Bytes bytes = SampleBytes(1200);
    PutLsbWord(bytes, kPasswordLengthField, 200);
    ExpectNoHiddenMessage("runs-past-end.bmp", bytes);
}

TEST_F(HostileFileTest, LengthFieldThatIsNoMultipleOfEight) {
    Bytes bytes = SampleBytes(4000);
    PutLsbWord(bytes, kPasswordLengthField, 12);
    ExpectNoHiddenMessage("count-12.bmp", bytes);
}

// The password record is sound and the password right, but the message
// record has been damaged: reveal says so instead of printing nothing.
TEST_F(HostileFileTest, DamagedMessageRecordAfterTheRightPassword) {
    const std::string image = MakeSample("in.bmp");
    ASSERT_EQ(Hide(image, image, "soon damaged", "lanterns42").exitCode, 0);
    Bytes bytes = ReadBytes(image);
    PutLsbWord(bytes, kMessageLengthField, 0x00FFFFF8u);
    WriteBytes(image, bytes);

    const ProcessResult revealed = Reveal(image, "lanterns42");
    EXPECT_EQ(revealed.exitCode, 3) << Describe(revealed);
    EXPECT_EQ(revealed.out, "");
    EXPECT_EQ(LineCount(revealed.err), 1) << revealed.err;

    const ProcessResult wrong = Reveal(image, "not-the-one");
    EXPECT_EQ(wrong.exitCode, 4) << "the password is checked first\n" << Describe(wrong);
}

}  // namespace
