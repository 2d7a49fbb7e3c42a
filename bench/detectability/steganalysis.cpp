#include "steganalysis.h"

#include <cmath>
#include <cstdlib>

namespace {

// The root of a x^2 + b x + c = 0 nearest to `near`; the vertex when there
// is no real root.
double RootNear(double a, double b, double c, double near) {
    if (std::fabs(a) < 1e-12) {
        return std::fabs(b) < 1e-12 ? near : -c / b;
    }
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0) {
        return -b / (2 * a);
    }
    const double root = std::sqrt(discriminant);
    const double first = (-b + root) / (2 * a);
    const double second = (-b - root) / (2 * a);
    return std::fabs(first - near) < std::fabs(second - near) ? first : second;
}

// ln Gamma(x) and the regularized upper incomplete gamma function Q(a, x),
// by its series below a + 1 and its continued fraction above.
double UpperIncompleteGamma(double a, double x) {
    if (x <= 0) {
        return 1.0;
    }
    const double logPrefix = a * std::log(x) - x - std::lgamma(a);
    if (x < a + 1) {
        double term = 1.0 / a, sum = term;
        for (int n = 1; n < 1000 && std::fabs(term) > std::fabs(sum) * 1e-15; ++n) {
            term *= x / (a + n);
            sum += term;
        }
        return 1.0 - sum * std::exp(logPrefix);
    }
    // Lentz's method for the continued fraction of Q.
    const double tiny = 1e-300;
    double b = x + 1 - a, c = 1 / tiny, d = 1 / b, h = d;
    for (int i = 1; i < 1000; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        d = std::fabs(d) < tiny ? tiny : d;
        c = b + an / c;
        c = std::fabs(c) < tiny ? tiny : c;
        d = 1 / d;
        const double delta = d * c;
        h *= delta;
        if (std::fabs(delta - 1) < 1e-15) {
            break;
        }
    }
    return std::exp(logPrefix) * h;
}

}  // namespace

double SamplePairEstimate(const SamplePicture& picture) {
    // For ordered pairs (a, b) (each adjacent pair both ways round) with
    // m = floor(b/2) - floor(a/2) >= 0: C_m counts them; within C_m, b - a
    // is 2m (same low bits), 2m + 1 (a even) or 2m - 1 (a odd). Flipping low
    // bits with probability q = p/2 keeps C_m and scales, with x = 1 - p,
    //   D_m = |b-a = 2m| - |b-a odd| by x^2   and   F_m = |2m+1| - |2m-1| by x.
    // A cover has as many pairs with b - a = 2m + 1 starting even (in C_m)
    // as starting odd (in C_{m+1}); written with the stego counts this is
    //   (C_m - C_{m+1}) x^2 + 2 (F_m + F_{m+1}) x - (D_m - D_{m+1}) = 0,
    // summed here over m = 0 .. 126.
    constexpr int kLast = 127;
    double c[kLast + 2] = {}, same[kLast + 2] = {}, up[kLast + 2] = {}, down[kLast + 2] = {};
    const auto count = [&](int a, int b) {
        const int m = (b >> 1) - (a >> 1);
        if (m < 0) {
            return;
        }
        c[m] += 1;
        const int d = b - a;
        if (d == 2 * m) {
            same[m] += 1;
        } else if (d == 2 * m + 1) {
            up[m] += 1;
        } else {
            down[m] += 1;
        }
    };
    for (uint32_t row = 0; row < picture.height; ++row) {
        for (uint32_t x = 0; x + 1 < picture.width; ++x) {
            for (uint32_t channel = 0; channel < 3; ++channel) {
                const int u = picture.At(row, x, channel), v = picture.At(row, x + 1, channel);
                count(u, v);
                count(v, u);
            }
        }
    }
    const auto D = [&](int m) { return same[m] - up[m] - down[m]; };
    const auto F = [&](int m) { return up[m] - down[m]; };
    double b = 0;
    for (int m = 0; m < kLast; ++m) {
        b += 2 * (F(m) + F(m + 1));
    }
    const double x = RootNear(c[0] - c[kLast], b, -(D(0) - D(kLast)), 1.0);
    return 1.0 - x;
}

double RsEstimate(const SamplePicture& picture) {
    // R and S: the shares of groups whose smoothness f = sum |v(i+1) - v(i)|
    // grows or shrinks when the mask's samples are flipped (F1: 2k <-> 2k+1)
    // or shifted-flipped (F-1: 2k-1 <-> 2k), in the picture and in the
    // picture with every low bit flipped.
    struct Shares {
        double r = 0, s = 0, rn = 0, sn = 0;
    };
    const auto classify = [&picture](bool flipAll) {
        Shares shares;
        double groups = 0;
        const auto f = [](const int* v) {
            return std::abs(v[1] - v[0]) + std::abs(v[2] - v[1]) + std::abs(v[3] - v[2]);
        };
        for (uint32_t row = 0; row < picture.height; ++row) {
            for (uint32_t x = 0; x + 4 <= picture.width; x += 4) {
                for (uint32_t channel = 0; channel < 3; ++channel) {
                    int v[4], positive[4], negative[4];
                    for (int i = 0; i < 4; ++i) {
                        v[i] = picture.At(row, x + i, channel) ^ (flipAll ? 1 : 0);
                        const bool masked = i == 1 || i == 2;
                        positive[i] = masked ? v[i] ^ 1 : v[i];
                        negative[i] = masked ? ((v[i] + 1) ^ 1) - 1 : v[i];
                    }
                    const int before = f(v), plus = f(positive), minus = f(negative);
                    shares.r += plus > before;
                    shares.s += plus < before;
                    shares.rn += minus > before;
                    shares.sn += minus < before;
                    groups += 1;
                }
            }
        }
        shares.r /= groups;
        shares.s /= groups;
        shares.rn /= groups;
        shares.sn /= groups;
        return shares;
    };
    const Shares at = classify(false), flipped = classify(true);
    const double d0 = at.r - at.s, d1 = flipped.r - flipped.s;
    const double dn0 = at.rn - at.sn, dn1 = flipped.rn - flipped.sn;
    // 2 (d1 + d0) z^2 + (d-0 - d-1 - d1 - 3 d0) z + d0 - d-0 = 0, the root of
    // smaller size; the message length is p = z / (z - 1/2).
    const double z = RootNear(2 * (d1 + d0), dn0 - dn1 - d1 - 3 * d0, d0 - dn0, 0.0);
    return z / (z - 0.5);
}

double ChiSquareScore(const SamplePicture& picture) {
    constexpr int kPrefixes = 100;
    const size_t total = picture.samples.size();
    double histogram[256] = {};
    double sum = 0;
    size_t next = 0;
    for (int prefix = 1; prefix <= kPrefixes; ++prefix) {
        const size_t end = total * prefix / kPrefixes;
        for (; next < end; ++next) {
            histogram[picture.samples[next]] += 1;
        }
        // Pairs of values with an expected count of 5 or more take part.
        double chi = 0;
        int categories = 0;
        for (int k = 0; k < 128; ++k) {
            const double expected = (histogram[2 * k] + histogram[2 * k + 1]) / 2;
            if (expected >= 5) {
                const double difference = histogram[2 * k] - expected;
                chi += difference * difference / expected;
                ++categories;
            }
        }
        sum += categories > 1 ? UpperIncompleteGamma((categories - 1) / 2.0, chi / 2) : 0.0;
    }
    return sum / kPrefixes;
}

double AreaUnderCurve(const std::vector<double>& covers, const std::vector<double>& stegos) {
    double above = 0;
    for (const double stego : stegos) {
        for (const double cover : covers) {
            above += stego > cover ? 1.0 : stego == cover ? 0.5 : 0.0;
        }
    }
    return above / (static_cast<double>(covers.size()) * stegos.size());
}
