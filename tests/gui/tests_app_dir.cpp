// Application directory: Morvane finds its res\ folder beside the executable
// wherever the executable lies. The skin is read from there at start-up, and
// a skin that cannot be loaded ends the program with a message, so a main
// window that stays up without a message shows that the folder was found.
#include <windows.h>

#include <string>

#include "driver/driver.h"
#include "morvane_expect.h"
#include "morvane_session.h"

using namespace gui;
using namespace morvane;

namespace {

// Copies Morvane.exe and its res\ folder into `folder`; returns the new exe path.
std::string InstallCopy(const std::string& folder) {
    REQUIRE_MSG(MakeFolders(folder), "cannot make " + folder);
    const std::string exe = JoinPath(folder, "Morvane.exe");
    REQUIRE_MSG(CopyOneFile(RunPaths().exe, exe), "cannot copy Morvane.exe to " + folder);
    REQUIRE_MSG(CopyTree(JoinPath(RunPaths().binFolder, kResFolder), JoinPath(folder, kResFolder)),
                "cannot copy res to " + folder);
    return exe;
}

void ExpectStartsCleanly(const std::string& exe) {
    Session s = Start(exe);
    CHECK(ExpectNoMessageBox(s.app));
    CHECK_MSG(s.app.Running() && IsWindowVisible(s.main), "the main window did not stay open");
    CloseAndExpectExit(s);
}

}  // namespace

TEST_CASE("Application directory: a deep folder with blanks in its path") {
    const std::string folder = JoinPath(TempFolder("deep"), "a b\\c\\d");
    ExpectStartsCleanly(InstallCopy(folder));
}

TEST_CASE("Application directory: a path close to the 260-character limit") {
    // Folders of 20 characters until the executable's path is about 250 long,
    // so the skin's path (the folder plus \res\Morvane.skn) still fits.
    std::string folder = TempFolder("long");
    while (folder.size() + 21 + std::string("\\Morvane.exe").size() <= 250) {
        folder = JoinPath(folder, "twenty characters 20");
    }
    const std::string exe = InstallCopy(folder);
    Note("path of " + std::to_string(exe.size()) + " characters");
    REQUIRE(exe.size() < MAX_PATH);
    ExpectStartsCleanly(exe);
}

TEST_CASE("Application directory: the root of a drive") {
    const std::string backing = TempFolder("drive-root");
    DriveMapping drive(backing);
    REQUIRE_MSG(drive.Mapped(), "cannot map a drive letter: " + drive.Problem());
    REQUIRE_MSG(FolderExists(drive.Device() + "\\"), drive.Device() + "\\ cannot be reached");
    const std::string exe = InstallCopy(drive.Device() + "\\");
    CHECK_EQ(exe, drive.Device() + "\\Morvane.exe");
    CHECK_MSG(FileExists(JoinPath(backing, "Morvane.exe")),
              "the copy did not land in the folder behind the drive");
    ExpectStartsCleanly(exe);
}
