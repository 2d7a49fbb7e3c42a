// Wait cursor: the commands that can take a while (a large image, a long
// message) show the wait cursor as they work, and the arrow is back once
// they are done. A hook in Morvane's window thread (cursor_probe.h) notes the
// cursor at the moments that mark the work: the picture getting its image
// (Open image), the message box getting its text (Load text, Reveal), the
// save dialog starting once the message is curtained (Hide), and a WM_NULL
// sent after each command.
#include <windows.h>

#include <string>

#include "cursor_probe.h"
#include "driver/driver.h"
#include "morvane_expect.h"
#include "morvane_session.h"
#include "morvane_steps.h"

using namespace gui;
using namespace morvane;

namespace {

void ExpectWaiting(const CursorProbe& probe, UINT message, int id, const std::string& what) {
    const std::vector<CursorProbeEvent> events = probe.Events(message, id);
    REQUIRE_MSG(!events.empty(), what + " was not seen");
    CHECK_MSG(events.back().waiting, what + " without the wait cursor");
}

// Settle's WM_NULL reaches the window once the command has ended.
void ExpectArrowAfter(const CursorProbe& probe, Session& s, const std::string& command) {
    REQUIRE_MSG(Settle(s.main), "the main window does not answer after " + command);
    const std::vector<CursorProbeEvent> events = probe.Events(WM_NULL, 0);
    REQUIRE_MSG(!events.empty(), "the probe saw no WM_NULL after " + command);
    CHECK_MSG(!events.back().waiting, "the wait cursor stays after " + command);
}

}  // namespace

TEST_CASE("Wait cursor: Open image, Load text, Hide and Reveal show it while they work") {
    const std::string folder = TempFolder("wait-cursor");
    const std::string image = JoinPath(folder, "picture.bmp");
    const std::string saved = JoinPath(folder, "hidden.bmp");
    const std::string textFile = JoinPath(folder, "note.txt");
    const std::string text = "A note to hide.\r\nSecond line.";
    REQUIRE(WriteWholeFile(image, PlainImage(200, 150, 31)));
    REQUIRE(WriteWholeFile(textFile, text));
    Session s = Start();
    CursorProbe probe(s.main);
    REQUIRE_MSG(probe.Problem().empty(), probe.Problem());

    OpenReadableImage(s, image);
    ExpectWaiting(probe, STM_SETIMAGE, kPicture, "Open image: the picture's new image");
    ExpectArrowAfter(probe, s, "Open image");

    ShowTextPage(s.main);
    LoadText(s, textFile);
    ExpectWaiting(probe, WM_SETTEXT, kMessageBox, "Load text: the message box's new text");
    ExpectArrowAfter(probe, s, "Load text");

    HWND save = HideUpToSaveDialog(s, nullptr, "cursor-pw");
    bool saveSeen = false;
    for (const CursorProbeEvent& event : probe.Events(WM_INITDIALOG, 0)) {
        if (event.window != save) continue;
        saveSeen = true;
        CHECK_MSG(event.waiting, "Hide: the save dialog came without the wait cursor");
    }
    CHECK_MSG(saveSeen, "the probe did not see the save dialog start");
    SaveAs(s, save, saved);
    ExpectArrowAfter(probe, s, "Hide");

    REQUIRE(SetText(s.main, kMessageBox, ""));
    ShowImagePage(s.main);
    OpenReadableImage(s, saved);
    CHECK_EQ(RevealWith(s, "cursor-pw"), text);
    ExpectWaiting(probe, WM_SETTEXT, kMessageBox, "Reveal: the message box's new text");
    ExpectArrowAfter(probe, s, "Reveal");
    CloseAndExpectExit(s);
}
