// The core's one way of talking to the user: a replaceable message sink.
// The desktop application points it at its message box, the command-line
// tool at stderr, and the tests at a recorder. Without a sink the messages
// are dropped.
#pragma once

using MessageSink = void (*)(const char* text);

// Installs `sink` (nullptr drops messages) and returns the previous one.
MessageSink SetMessageSink(MessageSink sink);

// Hands `text` to the current sink. Called by the core only.
void ShowCoreMessage(const char* text);
