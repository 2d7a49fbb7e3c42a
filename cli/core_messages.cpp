#include "core_messages.h"

#include <cstdio>
#include <vector>

#include "message_sink.h"

namespace {

std::vector<std::string> g_held;
MessageSink g_previousSink = nullptr;

void HoldCoreMessage(const char* text) { g_held.emplace_back(text != nullptr ? text : ""); }

}  // namespace

HeldCoreMessages::HeldCoreMessages() {
    g_held.clear();
    g_previousSink = SetMessageSink(HoldCoreMessage);
}

HeldCoreMessages::~HeldCoreMessages() {
    SetMessageSink(g_previousSink);
    for (const std::string& text : g_held) {
        std::fprintf(stderr, "morvane-cli: %s\n", text.c_str());
    }
    g_held.clear();
}

std::string HeldCoreMessages::Take() {
    std::string joined;
    for (const std::string& text : g_held) {
        if (!joined.empty()) {
            joined += "; ";
        }
        joined += text;
    }
    g_held.clear();
    return joined;
}

void HeldCoreMessages::Discard() { g_held.clear(); }
