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

// A drive letter mapped to a folder for the length of a case.
class MappedDrive {
public:
    MappedDrive(const std::string& letter, const std::string& folder) : device_(letter + ":") {
        mapped_ = DefineDosDeviceA(0, device_.c_str(), folder.c_str()) != 0;
    }
    ~MappedDrive() {
        if (mapped_) DefineDosDeviceA(DDD_REMOVE_DEFINITION, device_.c_str(), nullptr);
    }
    bool Mapped() const { return mapped_; }
    const std::string& Device() const { return device_; }

private:
    std::string device_;
    bool mapped_;
};

// A letter that names no drive now, from the end of the alphabet.
std::string FreeDriveLetter() {
    DWORD used = GetLogicalDrives();
    for (char letter = 'Y'; letter >= 'M'; --letter) {
        if (!(used & (1u << (letter - 'A')))) return std::string(1, letter);
    }
    return "";
}

}  // namespace

TEST_CASE("Application directory: a deep folder with blanks in its path") {
    const std::string folder = JoinPath(TempFolder("deep"), "a b\\c\\d");
    ExpectStartsCleanly(InstallCopy(folder));
}

TEST_CASE("Application directory: the root of a drive") {
    const std::string backing = TempFolder("drive-root");
    const std::string letter = FreeDriveLetter();
    REQUIRE_MSG(!letter.empty(), "no free drive letter");
    MappedDrive drive(letter, backing);
    REQUIRE_MSG(drive.Mapped(), "cannot map " + letter + ": to " + backing);
    REQUIRE_MSG(FolderExists(drive.Device() + "\\"), drive.Device() + "\\ cannot be reached");
    const std::string exe = InstallCopy(drive.Device() + "\\");
    CHECK_EQ(exe, drive.Device() + "\\Morvane.exe");
    CHECK_MSG(FileExists(JoinPath(backing, "Morvane.exe")),
              "the copy did not land in the folder behind the drive");
    ExpectStartsCleanly(exe);
}
