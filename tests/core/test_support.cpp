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
