#include "test_registry.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "process_registry.h"

namespace gui {
namespace {

struct CaseState {
    std::vector<std::string> failures;
    std::vector<std::string> notes;
    DWORD deadline = 0;  // GetTickCount() value at the case's time limit
};

CaseState* g_current = nullptr;

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

std::string Seconds(DWORD ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", ms / 1000.0);
    return text;
}

// The part of a case name before its colon: "Start-up: ..." -> "Start-up".
std::string GroupOf(const std::string& name) {
    size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(0, colon);
}

}  // namespace

bool CaseSelected(const std::string& name, const RunOptions& options) {
    if (options.filters.empty()) return true;
    for (const std::string& word : options.filters) {
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

std::vector<TestCase>& RegisteredCases() {
    static std::vector<TestCase> cases;
    return cases;
}

Registrar::Registrar(const char* name, void (*body)(), const char* file, int line) {
    RegisteredCases().push_back(TestCase{name, body, file, line});
}

void RecordFailure(const char* file, int line, const std::string& message, bool fatal) {
    const char* base = file;
    for (const char* p = file; *p; ++p) {
        if (*p == '/' || *p == '\\') base = p + 1;
    }
    std::string entry = std::string(base) + ":" + std::to_string(line) + ": " + message;
    if (g_current) {
        g_current->failures.push_back(entry);
    } else {
        Print("failure outside a case: " + entry + "\n");
    }
    if (fatal) throw CaseAborted{message};
}

void Note(const std::string& line) {
    if (g_current) g_current->notes.push_back(line);
}

std::string Show(const std::string& value) {
    std::string out = "\"";
    for (unsigned char c : value) {
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

unsigned CaseTimeLeftMs() {
    if (!g_current) return 0xFFFFFFFFu;
    LONG left = static_cast<LONG>(g_current->deadline - GetTickCount());
    return left > 0 ? static_cast<unsigned>(left) : 0;
}

namespace {

// Ends a case that is stuck past its time limit in a call that does not poll:
// first the case's processes are ended (which releases a cross-process
// SendMessage), and if the case still does not return, the whole run ends
// with the case counted as failed.
class Watchdog {
public:
    Watchdog(const std::string& caseName, unsigned limitMs, int passedSoFar, int failedSoFar)
        : done_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        thread_ = std::thread([=] {
            const DWORD grace = 15000;
            if (WaitForSingleObject(done_, limitMs + grace) != WAIT_TIMEOUT) return;
            Print("  watchdog: \"" + caseName + "\" is stuck past its time limit; ending its " +
                  "processes\n");
            EndLiveProcesses();
            if (WaitForSingleObject(done_, grace) != WAIT_TIMEOUT) return;
            Print("[ FAIL ] " + caseName + " (stuck past its time limit)\n");
            Print(std::to_string(passedSoFar) + " passed, " + std::to_string(failedSoFar + 1) +
                  " failed\n");
            ExitProcess(1);
        });
    }
    ~Watchdog() {
        SetEvent(done_);
        thread_.join();
        CloseHandle(done_);
    }

private:
    HANDLE done_;
    std::thread thread_;
};

}  // namespace

int RunCases(const RunOptions& options) {
    std::vector<TestCase> cases = RegisteredCases();
    // Group by the name's prefix, listed groups first, so the cases of one
    // group run together.
    std::vector<std::string> groups = options.groupOrder;
    for (const TestCase& c : cases) {
        if (std::find(groups.begin(), groups.end(), GroupOf(c.name)) == groups.end()) {
            groups.push_back(GroupOf(c.name));
        }
    }
    std::stable_sort(cases.begin(), cases.end(), [&](const TestCase& a, const TestCase& b) {
        return std::find(groups.begin(), groups.end(), GroupOf(a.name)) <
               std::find(groups.begin(), groups.end(), GroupOf(b.name));
    });

    int passed = 0, failed = 0;
    std::vector<std::string> failedNames;
    const unsigned limitMs = options.caseLimitSeconds * 1000u;
    for (const TestCase& testCase : cases) {
        if (!CaseSelected(testCase.name, options)) continue;
        Print("[ RUN  ] " + testCase.name + "\n");
        CaseState state;
        DWORD start = GetTickCount();
        state.deadline = start + limitMs;
        g_current = &state;
        {
            Watchdog watchdog(testCase.name, limitMs, passed, failed);
            try {
                testCase.body();
            } catch (const CaseAborted&) {
                // Recorded by RecordFailure.
            } catch (const std::exception& e) {
                state.failures.push_back(std::string("exception: ") + e.what());
            } catch (...) {
                state.failures.push_back("unknown exception");
            }
            // Whatever the case left running is ended before the next one starts.
            int leftovers = EndLiveProcesses();
            if (leftovers > 0 && state.failures.empty()) {
                state.notes.push_back("ended " + std::to_string(leftovers) +
                                      " process(es) that the case left running");
            }
        }
        g_current = nullptr;
        DWORD took = GetTickCount() - start;
        for (const std::string& note : state.notes) Print("  note: " + note + "\n");
        if (state.failures.empty()) {
            ++passed;
            Print("[  OK  ] " + testCase.name + " (" + Seconds(took) + ")\n");
        } else {
            ++failed;
            failedNames.push_back(testCase.name);
            for (const std::string& failure : state.failures) Print("  FAILED " + failure + "\n");
            Print("[ FAIL ] " + testCase.name + " (" + Seconds(took) + ")\n");
        }
    }
    if (!failedNames.empty()) {
        Print("Failed cases:\n");
        for (const std::string& name : failedNames) Print("  " + name + "\n");
    }
    Print(std::to_string(passed) + " passed, " + std::to_string(failed) + " failed\n");
    return failed;
}

}  // namespace gui
