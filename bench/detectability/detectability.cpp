// How visible a hidden message is to the textbook detectors: for every cover
// bitmap given, the detectors' scores on the cover, on the cover with a
// classic message (hide) and with a sealed one (seal) of 512 B, 4 KiB and
// 32 KiB; then the area under the ROC curve of each detector for each format
// and size over all covers. Writes JSON for bench/summarize.py.
//
//   morvane_detectability OUT.json COVER.bmp...
//
// The sealed messages use the platform's real key derivation and random
// source. A calibration run with plain LSB replacement of known rate shows
// that the estimators estimate what they should.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bitmap_samples.h"
#include "image_layout.h"
#include "message_sink.h"
#include "platform_crypto.h"
#include "sealed_message.h"
#include "steganalysis.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr size_t kSizes[] = {512, 4096, 32768};
constexpr double kCalibrationRate = 0.10;
const char* const kDetectors[] = {"spa", "rs", "chi_square"};

struct Scores {
    double values[3];
};

bool ReadFile(const std::string& path, Bytes& bytes) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.good() || in.eof();
}

bool ToSamples(const Bytes& file, SamplePicture& picture) {
    const CarrierInspection inspection = InspectCarrier(file.data(), file.size());
    if (SealingVerdict(inspection) != CarrierVerdict::kSafe) {
        return false;
    }
    const BitmapSamples samples(const_cast<unsigned char*>(file.data()), inspection.rows);
    picture.width = inspection.rows.width;
    picture.height = inspection.rows.height;
    picture.samples.resize(samples.Count());
    for (uint32_t i = 0; i < samples.Count(); ++i) {
        picture.samples[i] = samples.Get(i);
    }
    return true;
}

Scores Score(const Bytes& file) {
    SamplePicture picture;
    ToSamples(file, picture);
    return Scores{{SamplePairEstimate(picture), RsEstimate(picture), ChiSquareScore(picture)}};
}

std::string RandomText(std::mt19937& rng, size_t length) {
    std::string text(length, 'x');
    for (char& c : text) {
        c = static_cast<char>(1 + rng() % 255);
    }
    return text;
}

bool HideClassic(Bytes& file, const std::string& message) {
    return HideMessage(file.data(), static_cast<int32_t>(file.size()),
                       MakePasswordToken("bench-password"), message);
}

bool Seal(Bytes& file, const std::string& message) {
    CarrierVerdict carrier;
    return SealMessageInBitmap(file.data(), file.size(), message, "a bench pass phrase",
                               SealServices{PlatformCrypto(), PlatformRandom(), SealProgress()},
                               carrier) == SealStatus::kSealed;
}

// Plain LSB replacement: each sample takes a random low bit with
// probability `rate`.
Bytes ReplaceLowBits(const Bytes& file, double rate, std::mt19937& rng) {
    Bytes copy = file;
    BitmapSamples samples(copy.data(), InspectCarrier(copy.data(), copy.size()).rows);
    std::bernoulli_distribution carries(rate);
    for (uint32_t i = 0; i < samples.Count(); ++i) {
        if (carries(rng)) {
            samples.Set(i, static_cast<unsigned char>((samples.Get(i) & ~1u) | (rng() & 1u)));
        }
    }
    return copy;
}

std::string Json(const std::vector<double>& values) {
    std::string text = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%s%.6f", i ? ", " : "", values[i]);
        text += number;
    }
    return text + "]";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: morvane_detectability OUT.json COVER.bmp...\n");
        return 2;
    }
    SetMessageSink(nullptr);
    // scores[detector][series] over the covers; series 0 is the cover, then
    // classic and sealed per size, then the calibration.
    const size_t series = 1 + 2 * std::size(kSizes) + 1;
    std::vector<std::vector<double>> scores[3];
    for (auto& perDetector : scores) {
        perDetector.resize(series);
    }
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) {
        Bytes cover;
        SamplePicture check;
        if (!ReadFile(argv[i], cover) || !ToSamples(cover, check)) {
            std::fprintf(stderr, "morvane_detectability: %s is not a 24- or 32-bit bitmap\n",
                         argv[i]);
            return 2;
        }
        names.push_back(argv[i]);
        std::mt19937 rng(static_cast<uint32_t>(i));
        std::vector<Bytes> pictures = {cover};
        for (const size_t size : kSizes) {
            Bytes classic = cover, sealed = cover;
            if (!HideClassic(classic, RandomText(rng, size)) ||
                !Seal(sealed, RandomText(rng, size))) {
                std::fprintf(stderr, "morvane_detectability: %s cannot take %zu bytes\n", argv[i],
                             size);
                return 2;
            }
            pictures.push_back(classic);
            pictures.push_back(sealed);
        }
        pictures.push_back(ReplaceLowBits(cover, kCalibrationRate, rng));
        for (size_t s = 0; s < series; ++s) {
            const Scores score = Score(pictures[s]);
            for (int d = 0; d < 3; ++d) {
                scores[d][s].push_back(score.values[d]);
            }
        }
        std::fprintf(stderr, "morvane_detectability: %s done\n", argv[i]);
    }

    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 2;
    }
    std::fprintf(out, "{\n  \"covers\": %zu,\n  \"calibration_rate\": %.2f,\n  \"detectors\": {\n",
                 names.size(), kCalibrationRate);
    for (int d = 0; d < 3; ++d) {
        const std::vector<double>& covers = scores[d][0];
        std::fprintf(out, "    \"%s\": {\n      \"cover\": %s,\n", kDetectors[d],
                     Json(covers).c_str());
        for (size_t k = 0; k < std::size(kSizes); ++k) {
            for (int format = 0; format < 2; ++format) {
                const std::vector<double>& stegos = scores[d][1 + 2 * k + format];
                std::fprintf(out, "      \"%s_%zu\": {\"auc\": %.4f, \"scores\": %s},\n",
                             format == 0 ? "classic" : "sealed", kSizes[k],
                             AreaUnderCurve(covers, stegos), Json(stegos).c_str());
            }
        }
        const std::vector<double>& calibration = scores[d][series - 1];
        std::fprintf(out, "      \"calibration\": {\"auc\": %.4f, \"scores\": %s}\n    }%s\n",
                     AreaUnderCurve(covers, calibration), Json(calibration).c_str(),
                     d < 2 ? "," : "");
    }
    std::fprintf(out, "  }\n}\n");
    return std::fclose(out) == 0 ? 0 : 2;
}
