// Test cases of the end-to-end driver: registration, checks and the runner.
//
//   TEST_CASE("Start-up: the main window appears") {
//       App app = App::Start(Paths().exe);
//       HWND main = app.MainWindow();
//       REQUIRE(main);                       // ends the case when false
//       CHECK_EQ(WindowCaption(main), "Morvane");   // records and goes on
//   }
//
// Cases run in the order they are registered (file by file, top to bottom).
// A failed CHECK records file:line and the message and lets the case go on;
// a failed REQUIRE records and ends the case. Every case has a time limit:
// the polling helpers (WaitUntil and all that build on it) end the case when
// it passes, and a watchdog ends the processes the case started if the case
// is stuck in a call that does not poll.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace gui {

struct TestCase {
    std::string name;
    void (*body)();
    const char* file;
    int line;
};

std::vector<TestCase>& RegisteredCases();

struct Registrar {
    Registrar(const char* name, void (*body)(), const char* file, int line);
};

// Thrown by REQUIRE and by the time limit to end the current case.
struct CaseAborted {
    std::string reason;
};

// Records a failure of the current case. Fatal failures throw CaseAborted.
void RecordFailure(const char* file, int line, const std::string& message, bool fatal);

// Adds a line of context that is printed with the case's result.
void Note(const std::string& line);

// Values in failure messages: strings quoted with escapes, the rest by <<.
std::string Show(const std::string& value);
inline std::string Show(const char* value) { return Show(std::string(value ? value : "(null)")); }
inline std::string Show(bool value) { return value ? "true" : "false"; }
template <typename T>
std::string Show(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

template <typename A, typename B>
bool CheckEqual(const A& actual, const B& expected, const char* actualExpr,
                const char* expectedExpr, const char* file, int line, bool fatal) {
    if (actual == expected) return true;
    RecordFailure(file, line,
                  std::string(actualExpr) + " == " + expectedExpr +
                      "\n      actual:   " + Show(actual) + "\n      expected: " + Show(expected),
                  fatal);
    return false;
}

struct RunOptions {
    std::vector<std::string> filters;  // run cases whose name contains any of these words
    // Groups are the part of a case name before its colon ("Start-up: ...").
    // Cases run group by group in this order; groups not listed follow, in
    // the order they were registered.
    std::vector<std::string> groupOrder;
    unsigned caseLimitSeconds = 180;
};

// Whether the filters select the case named `name`.
bool CaseSelected(const std::string& name, const RunOptions& options);

// Runs the registered cases; prints each result and the closing line
// "N passed, N failed". Returns the number of failed cases.
int RunCases(const RunOptions& options);

// Milliseconds left before the current case's time limit (0 when past it).
unsigned CaseTimeLeftMs();

}  // namespace gui

#define GUI_TEST_CASE_IMPL(name, id)                                                      \
    static void gui_case_##id();                                                          \
    static ::gui::Registrar gui_registrar_##id(name, &gui_case_##id, __FILE__, __LINE__); \
    static void gui_case_##id()
#define GUI_TEST_CASE_ID(name, id) GUI_TEST_CASE_IMPL(name, id)
#define TEST_CASE(name) GUI_TEST_CASE_ID(name, __COUNTER__)

#define GUI_CHECK_IMPL(cond, fatal)                                                           \
    do {                                                                                      \
        if (!(cond)) ::gui::RecordFailure(__FILE__, __LINE__, "(" #cond ") is false", fatal); \
    } while (0)
#define CHECK(cond) GUI_CHECK_IMPL(cond, false)
#define REQUIRE(cond) GUI_CHECK_IMPL(cond, true)

// With a message of the test's own when the condition is false.
#define CHECK_MSG(cond, message)                                                 \
    do {                                                                         \
        if (!(cond)) ::gui::RecordFailure(__FILE__, __LINE__, (message), false); \
    } while (0)
#define REQUIRE_MSG(cond, message)                                              \
    do {                                                                        \
        if (!(cond)) ::gui::RecordFailure(__FILE__, __LINE__, (message), true); \
    } while (0)

#define CHECK_EQ(actual, expected) \
    ::gui::CheckEqual((actual), (expected), #actual, #expected, __FILE__, __LINE__, false)
#define REQUIRE_EQ(actual, expected) \
    ::gui::CheckEqual((actual), (expected), #actual, #expected, __FILE__, __LINE__, true)

#define FAIL(message) ::gui::RecordFailure(__FILE__, __LINE__, (message), true)
