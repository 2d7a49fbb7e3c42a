// Helpers shared by the core tests: a recorder for the core's messages and
// the property-test seed; with the shared test data (tests/support).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bytes.h"
#include "record_layout.h"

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

// Seed of the property tests: MORVANE_SEED from the environment when set,
// a fixed default otherwise. Printed so that a failing run can be repeated.
uint32_t PropertySeed();
