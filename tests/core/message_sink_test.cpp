// The message sink: how the core's messages reach whoever shows them.
#include "message_sink.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "curtain.h"
#include "test_support.h"

namespace {

int g_shown = 0;
void CountingSink(const char*) { ++g_shown; }
void ThrowingSink(const char*) { throw std::runtime_error("the message box failed"); }

TEST(MessageSink, InstallingReturnsThePreviousSink) {
    const MessageSink original = SetMessageSink(&CountingSink);
    EXPECT_EQ(SetMessageSink(&ThrowingSink), &CountingSink);
    EXPECT_EQ(SetMessageSink(original), &ThrowingSink);
}

TEST(MessageSink, MessagesGoToTheCurrentSinkOnly) {
    const MessageSink original = SetMessageSink(&CountingSink);
    g_shown = 0;
    ShowCoreMessage("one");
    EXPECT_EQ(g_shown, 1);
    SetMessageSink(nullptr);
    ShowCoreMessage("dropped");  // no sink: dropped without harm
    EXPECT_EQ(g_shown, 1);
    SetMessageSink(original);
}

TEST(MessageSink, RecorderKeepsTheExactTexts) {
    MessageRecorder recorder;
    ShowCoreMessage("Image is very small.");
    ShowCoreMessage("password  must be at least 8 chars");
    EXPECT_EQ(
        recorder.Messages(),
        (std::vector<std::string>{"Image is very small.", "password  must be at least 8 chars"}));
}

TEST(MessageSink, AThrowingSinkDoesNotEscapeTheCodec) {
    const MessageSink original = SetMessageSink(&ThrowingSink);
    Bytes image = RandomBytes(200, 1);
    const Bytes before = image;
    int32_t result = 0;
    EXPECT_NO_THROW(result = CurtainText(image.data(), 200, 320, "text"));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(image, before);
    std::string text = "unset";
    EXPECT_NO_THROW(text = UncurtainText(Bytes(2000, 0).data(), 2000, 320));
    EXPECT_EQ(text, "");
    SetMessageSink(original);
}

}  // namespace
