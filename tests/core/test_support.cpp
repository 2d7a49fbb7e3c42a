#include "test_support.h"

#include <cstdio>
#include <cstdlib>

#include "message_sink.h"

MessageRecorder* MessageRecorder::s_active = nullptr;

MessageRecorder::MessageRecorder() {
    s_active = this;
    m_previous = SetMessageSink(&MessageRecorder::Record);
}

MessageRecorder::~MessageRecorder() {
    SetMessageSink(m_previous);
    s_active = nullptr;
}

void MessageRecorder::Record(const char* text) {
    if (s_active != nullptr) {
        s_active->m_messages.emplace_back(text);
    }
}

Bytes MakeImage(size_t size, uint32_t salt) {
    std::mt19937 generator(salt);
    Bytes image(size);
    for (auto& byte : image) {
        byte = static_cast<unsigned char>(generator());
    }
    return image;
}

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<unsigned char>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

std::string ToHex(const Bytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

uint32_t PropertySeed() {
    static const uint32_t seed = [] {
        uint32_t value = 20240607;
        if (const char* text = std::getenv("MORVANE_SEED")) {
            value = static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
        }
        std::printf("property tests: MORVANE_SEED=%lu\n", static_cast<unsigned long>(value));
        return value;
    }();
    return seed;
}

uint32_t LsbWord(const Bytes& image, size_t position) {
    uint32_t value = 0;
    for (int k = 0; k < 32; ++k) {
        value |= static_cast<uint32_t>(image.at(position + k) & 1) << k;
    }
    return value;
}
