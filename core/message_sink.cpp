#include "message_sink.h"

#include <atomic>

namespace {

std::atomic<MessageSink> g_sink{nullptr};

}  // namespace

MessageSink SetMessageSink(MessageSink sink) { return g_sink.exchange(sink); }

void ShowCoreMessage(const char* text) {
    const MessageSink sink = g_sink.load();
    if (sink == nullptr) {
        return;
    }
    // A sink is outside code (a message box, a stream); whatever it throws
    // must not unwind through the codec, which promises its callers a plain
    // result on every path.
    try {
        sink(text);
    } catch (...) {
    }
}
