#include "random_inputs.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kWhiteSpace[] = " \t\n\v\f\r";
constexpr size_t kPoolSize = 256 * 1024;

unsigned char RandomByte(Rng& rng, bool oneLine) {
    for (;;) {
        const auto byte = static_cast<unsigned char>(Between(rng, 1, 255));
        if (!oneLine || (byte != '\n' && byte != '\r')) {
            return byte;
        }
    }
}

}  // namespace

size_t Between(Rng& rng, size_t low, size_t high) {
    return std::uniform_int_distribution<size_t>(low, high)(rng);
}

bool OneIn(Rng& rng, unsigned n) { return Between(rng, 1, n) == 1; }

std::string RandomText(Rng& rng, size_t length) {
    std::string text(length, '\0');
    for (char& c : text) {
        c = static_cast<char>(RandomByte(rng, false));
    }
    return text;
}

std::string RandomMessage(Rng& rng, size_t length) {
    std::string message;
    size_t trailing = 0;
    if (OneIn(rng, 64)) {
        trailing = length;  // white space only
    } else if (OneIn(rng, 3)) {
        trailing = Between(rng, 1, std::min<size_t>(length, 12));
    }
    message = RandomText(rng, length - trailing);
    for (size_t i = 0; i < trailing; ++i) {
        message += kWhiteSpace[Between(rng, 0, sizeof kWhiteSpace - 2)];
    }
    return message;
}

std::string RandomPassword(Rng& rng, bool oneLine) {
    std::string password(Between(rng, 8, 16), '\0');
    for (char& c : password) {
        c = static_cast<char>(RandomByte(rng, oneLine));
    }
    return password;
}

std::string SameFirstEight(Rng& rng, const std::string& password, bool oneLine) {
    std::string other = password.substr(0, 8);
    const size_t tail = Between(rng, 0, 8);
    for (size_t i = 0; i < tail; ++i) {
        other += static_cast<char>(RandomByte(rng, oneLine));
    }
    return other;
}

std::string DifferentFirstEight(Rng& rng, const std::string& password, bool oneLine) {
    std::string other = password;
    const size_t at = Between(rng, 0, 7);
    const char old = other[at];
    while (other[at] == old) {
        other[at] = static_cast<char>(RandomByte(rng, oneLine));
    }
    return other;
}

std::string WithoutTrailingSpace(std::string text) {
    while (!text.empty() && std::strchr(kWhiteSpace, text.back()) != nullptr) {
        text.pop_back();
    }
    return text;
}

size_t SmallestImageFor(size_t length) {
    return std::max<size_t>(8 * 16 + 1000, size_t(8 * StoredLength(length) + 1000));
}

Bytes RandomImage(Rng& rng, size_t length) {
    static const Bytes pool = [] {
        Rng poolRng(MakeRng("image pool"));
        Bytes bytes(kPoolSize);
        for (size_t i = 0; i < bytes.size(); i += 8) {
            const uint64_t word = poolRng();
            std::memcpy(&bytes[i], &word, 8);
        }
        return bytes;
    }();
    Bytes image(length);
    size_t filled = 0;
    while (filled < length) {
        const size_t start = Between(rng, 0, pool.size() - 1);
        const size_t take = std::min(length - filled, pool.size() - start);
        std::memcpy(&image[filled], &pool[start], take);
        filled += take;
    }
    return image;
}
