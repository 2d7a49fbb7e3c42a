// The second half of the key schedule: 521 encryptions of one running
// block, each under the tables as the previous ones left them, replacing
// the P-array and then the S-boxes two words at a time.
//
// The encryptions form a single chain, so the time is the latency of 8,336
// rounds in a row. In each round the S-box indices are bytes 3, 2, 1 and 0
// of a half; x86-64 takes bytes 3, 1 and 0 out of a register with one
// instruction each but needs two (shift, then zero-extend) for byte 2,
// which sits on the longest path of the round (32-bit x86 likewise).
// Processors with BMI1
// extract it with one instruction (bextr); there the schedule runs a
// variant that uses it, chosen once at run time. Both give the same tables.
#include <cstdint>

#include "blowfish_rounds.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
#define MORVANE_SCHEDULE_WITH_BMI 1
#include <immintrin.h>
#endif

namespace {

using Parray = uint32_t[18];
using Sboxes = uint32_t[4][256];

void ExpandPlain(Parray& p, Sboxes& s) {
    uint32_t left = 0;
    uint32_t right = 0;
    for (int i = 0; i < 18; i += 2) {
        blowfish_rounds::Encrypt(p, s, left, right);
        p[i] = left;
        p[i + 1] = right;
    }
    for (auto& box : s) {
        for (int i = 0; i < 256; i += 2) {
            blowfish_rounds::Encrypt(p, s, left, right);
            box[i] = left;
            box[i + 1] = right;
        }
    }
}

#if defined(MORVANE_SCHEDULE_WITH_BMI)
#define MORVANE_BMI __attribute__((target("bmi")))

// The halves are held in register-wide variables (on x86-64 their top half
// is always zero) so that the extracted bytes serve as indices as they are,
// without a zero-extending move on the path from one round to the next.
#if defined(__x86_64__)
using Half = uint64_t;
MORVANE_BMI inline Half ByteOf(Half x, unsigned start) { return _bextr_u64(x, start, 8); }
#else
using Half = uint32_t;
MORVANE_BMI inline Half ByteOf(Half x, unsigned start) { return _bextr_u32(x, start, 8); }
#endif

// blowfish_rounds::F and Encrypt, with byte 2 taken by bextr.
MORVANE_BMI inline Half FBmi(const Sboxes& s, Half x) {
    const uint32_t f =
        ((s[0][ByteOf(x, 24)] + s[1][ByteOf(x, 16)]) ^ s[2][ByteOf(x, 8)]) + s[3][x & 0xFF];
    return f;
}

// The sixteen rounds on (a, b) = (left ^ P[0], right); the encrypted block
// is then (b ^ P[17], a).
MORVANE_BMI inline void RoundsBmi(const Parray& p, const Sboxes& s, Half& a, Half& b) {
    MORVANE_UNROLL_ROUNDS
    for (int i = 1; i < 17; i += 2) {
        b ^= p[i];  // off the chain of look-ups: F(a) is xored in last
        b ^= FBmi(s, a);
        a ^= p[i + 1];
        a ^= FBmi(s, b);
    }
}

MORVANE_BMI void ExpandBmi(Parray& p, Sboxes& s) {
    // The running block starts as (0, 0).
    Half a = p[0];
    Half b = 0;
    for (int i = 0; i < 18; i += 2) {
        RoundsBmi(p, s, a, b);
        const uint32_t left = static_cast<uint32_t>(b ^ p[17]);
        const uint32_t right = static_cast<uint32_t>(a);
        p[i] = left;
        p[i + 1] = right;
        a = left ^ p[0];
        b = right;
    }
    // From here on the P-array stays as it is, so the output whitening of
    // one encryption and the input whitening of the next are one xor.
    const Half whitening = p[17] ^ p[0];
    for (auto& box : s) {
        for (int i = 0; i < 256; i += 2) {
            RoundsBmi(p, s, a, b);
            box[i] = static_cast<uint32_t>(b ^ p[17]);
            box[i + 1] = static_cast<uint32_t>(a);
            const Half nextA = b ^ whitening;
            b = a;
            a = nextA;
        }
    }
}

bool ProcessorHasBmi() {
    static const bool hasBmi = __builtin_cpu_supports("bmi");
    return hasBmi;
}
#endif

}  // namespace

void blowfish_rounds::ExpandKeySchedule(uint32_t (&p)[18], uint32_t (&s)[4][256]) {
#if defined(MORVANE_SCHEDULE_WITH_BMI)
    if (ProcessorHasBmi()) {
        ExpandBmi(p, s);
        return;
    }
#endif
    ExpandPlain(p, s);
}

void blowfish_rounds::ExpandKeySchedulePortable(uint32_t (&p)[18], uint32_t (&s)[4][256]) {
    ExpandPlain(p, s);
}
