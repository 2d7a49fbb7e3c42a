#include "morvane_session.h"

#include "morvane_expect.h"

namespace morvane {

Session Start(const std::string& exe) {
    gui::App app = gui::App::Start(exe.empty() ? gui::RunPaths().exe : exe);
    HWND main = app.MainWindow();
    REQUIRE_MSG(main != nullptr, "the main window \"Morvane\" did not appear");
    return Session{std::move(app), main};
}

void ExpectExit(Session& session, const std::string& how) {
    REQUIRE_MSG(session.app.WaitExit(), how + ": the process did not end");
    CHECK_MSG(session.app.Windows().empty(), how + ": a window survived the process");
    CHECK_MSG(!IsWindow(session.main), how + ": the main window still exists");
}

void CloseAndExpectExit(Session& session) {
    REQUIRE(gui::Click(session.main, kClose));
    ExpectExit(session, "Close button");
}

}  // namespace morvane
