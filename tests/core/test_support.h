// Helpers shared by the core tests: a recorder for the core's messages,
// deterministic image buffers, hex conversion and the property-test seed.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

// Installs itself as the core's message sink for its lifetime and keeps
// every text shown; restores the previous sink when destroyed.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const std::vector<std::string>& Messages() const { return m_messages; }
    void Clear() { m_messages.clear(); }

private:
    static void Record(const char* text);
    static MessageRecorder* s_active;
    std::vector<std::string> m_messages;
    void (*m_previous)(const char*);
};

// `size` bytes of varied, reproducible content, so that every bit of every
// byte is exercised and a change outside bit 0 shows.
Bytes MakeImage(size_t size, uint32_t salt = 1);

// "0123abcd" -> {0x01, 0x23, 0xab, 0xcd}.
Bytes FromHex(const std::string& hex);
std::string ToHex(const Bytes& bytes);

// Seed of the property tests: MORVANE_SEED from the environment when set,
// a fixed default otherwise. Printed so that a failing run can be repeated.
uint32_t PropertySeed();

// The 32-bit value held in the LSBs of bytes position..position+31 (bit k
// in byte position+k), read independently of the codec.
uint32_t LsbWord(const Bytes& image, size_t position);
