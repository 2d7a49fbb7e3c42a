// Hostile files: whatever bytes a file holds, opening it, revealing from it
// and hiding into it must end in at most the message Morvane has for the
// case, never in a crash, a hang or a read past the image buffer, and the
// window must go on working afterwards, in the same process. Every file is
// made here, byte for byte, from fixed or printed seeds.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "hostile_images.h"
#include "morvane_expect.h"
#include "morvane_session.h"
#include "morvane_steps.h"

using namespace gui;
using namespace morvane;
using namespace hostile;

namespace {

// What Hide types and the password it gives, in every case.
constexpr const char kTypedMessage[] = "Typed after a hostile file.";
constexpr const char kNewPassword[] = "fresh-pw";

// What Reveal may say before it asks for a password, or after it.
enum class Said { Nothing, NoCurtainedData, NothingOrNoCurtainedData };

std::string Quote(const std::string& text) { return "\"" + text + "\""; }

// Morvane, started, with its main window up and its start-up splash gone
// (its window is made hidden at start and destroyed when its time is up), so
// that any other window is the answer to what the case did.
Session StartQuiet() {
    Session s = Start();
    auto splashExists = [&] {
        for (HWND window : s.app.Windows())
            if (ClassName(window) == "MorvaneSplash") return true;
        return false;
    };
    REQUIRE_MSG(WaitUntil([&] { return !splashExists(); }, kUiTimeoutMs, "the splash to go"),
                "the splash window stays after start-up");
    return s;
}

// The process runs, nothing crashed, and the main window answers.
void ExpectAlive(Session& s, const std::string& when) {
    const std::string signs = CrashSigns(s.app.Pid());
    CHECK_MSG(signs.empty(), when + ": signs of a crash: " + signs);
    REQUIRE_MSG(s.app.Running(),
                when + ": Morvane.exe ended (exit code " + std::to_string(s.app.ExitCode()) + ")");
    REQUIRE_MSG(IsWindow(s.main) && Settle(s.main), when + ": the main window does not answer");
}

// Waits until the program has handled everything the driver posted so far:
// a page switch posted after it is handled after it, in the main loop or in
// the loop of a modal window the command opened (which is then on screen).
// Leaves the image page showing.
void AwaitHandled(Session& s) {
    ShowTextPage(s.main);
    ShowImagePage(s.main);
}

// The visible windows of the program besides the main window.
std::vector<HWND> OtherWindows(Session& s) {
    std::vector<HWND> others;
    for (HWND window : s.app.Windows()) {
        if (window != s.main && IsWindowVisible(window)) others.push_back(window);
    }
    return others;
}

std::string DescribeWindow(HWND window) {
    if (IsMessageBox(window)) return "the message box " + Quote(GetText(window, 0xFFFF));
    return "the window " + Quote(WindowCaption(window)) + " (class " + ClassName(window) + ")";
}

// Requires that nothing but the main window is open.
void ExpectQuiet(Session& s, const std::string& when) {
    AwaitHandled(s);
    for (HWND window : OtherWindows(s))
        CHECK_MSG(false, when + ": " + DescribeWindow(window) + " is open");
}

// After a command has been handled: requires that it left open at most the
// message box that `said` allows (answered here) and nothing else.
void ExpectSaid(Session& s, Said said, const std::string& when) {
    AwaitHandled(s);
    std::vector<HWND> others = OtherWindows(s);
    const bool saidIt = others.size() == 1 && IsMessageBox(others[0]) &&
                        GetText(others[0], 0xFFFF) == kNoCurtainedData;
    if (saidIt && said != Said::Nothing) {
        CHECK_EQ(WindowCaption(others[0]), std::string(kMainCaption));
        REQUIRE_MSG(AnswerMessageBox(MessageBoxInfo{others[0], kNoCurtainedData, kMainCaption}),
                    when + ": the message box did not close");
        ExpectQuiet(s, when + ", after the message");
        return;
    }
    if (said == Said::NoCurtainedData)
        CHECK_MSG(false, when + ": no message box " + Quote(kNoCurtainedData));
    for (HWND window : others) {
        CHECK_MSG(false, when + ": " + DescribeWindow(window) + " is open");
        if (IsMessageBox(window)) AnswerMessageBox(MessageBoxInfo{window, "", ""});
    }
}

std::string WriteFile(const std::string& folder, const std::string& name,
                      const std::string& bytes) {
    const std::string path = JoinPath(folder, name);
    REQUIRE(WriteWholeFile(path, bytes));
    return path;
}

// Open image on `path`: the bytes are read (Reveal and Hide enabled) and
// nothing is said.
void OpenQuietly(Session& s, const std::string& path) {
    ShowImagePage(s.main);
    OpenImage(s, path);
    ExpectQuiet(s, "after opening " + path);
    CHECK_MSG(IsEnabled(s.main, kReveal) && IsEnabled(s.main, kHide),
              "Reveal and Hide are not enabled after opening " + path);
}

// Reveal that must end before the password dialog, having said at most `said`.
void RevealStopsEarly(Session& s, Said said, const std::string& when) {
    REQUIRE(SetText(s.main, kMessageBox, "kept"));
    REQUIRE(Click(s.main, kReveal));
    ExpectSaid(s, said, when);
    CHECK_EQ(GetText(s.main, kMessageBox), std::string("kept"));
}

// Reveal with the known password, which the dialog must accept; after it at
// most `said`. Returns the message box's text.
std::string RevealKnown(Session& s, Said said, const std::string& when) {
    REQUIRE(SetText(s.main, kMessageBox, "old text"));
    REQUIRE(Click(s.main, kReveal));
    HWND dialog = WaitForPasswordDialog(s);
    SubmitPassword(dialog, kKnownPassword);
    REQUIRE_MSG(WaitClosed(dialog),
                when + ": the password dialog did not accept " + Quote(kKnownPassword));
    ExpectSaid(s, said, when);
    return GetText(s.main, kMessageBox);
}

// Hide of the typed message into an image too small for it: the core's
// message, then the command's, and no save dialog.
void HideIsTooSmall(Session& s, const std::string& when) {
    ShowTextPage(s.main);
    REQUIRE(SetText(s.main, kMessageBox, kTypedMessage));
    REQUIRE(Click(s.main, kHide));
    HWND dialog = WaitForPasswordDialog(s);
    SubmitPassword(dialog, kNewPassword, kNewPassword);
    REQUIRE_MSG(WaitClosed(dialog), when + ": the password dialog stayed open");
    ExpectMessage(s, kImageTooSmall, when);
    ExpectMessage(s, kOperationAborted, when);
    ExpectQuiet(s, when + ", after the abort");
}

// Hide of the typed message up to the save dialog, Cancel there; then Reveal
// with the new password brings the typed message back from memory.
void HideCancelSaveAndReveal(Session& s, const std::string& when) {
    ShowTextPage(s.main);
    HWND save = HideUpToSaveDialog(s, kTypedMessage, kNewPassword);
    REQUIRE_MSG(FileDialogCancel(save), when + ": the save dialog did not close");
    ExpectQuiet(s, when + ", after cancelling the save");
    REQUIRE(SetText(s.main, kMessageBox, ""));
    CHECK_EQ(RevealWith(s, kNewPassword), std::string(kTypedMessage));
    ExpectQuiet(s, when + ", after revealing the typed message");
}

// The file on disk is as the test wrote it: nothing Morvane did changed it.
void ExpectUnchanged(const std::string& path, const std::string& bytes) {
    bool read = false;
    const std::string now = ReadWholeFile(path, &read);
    CHECK_MSG(read && now == bytes, path + " changed on disk");
}

// A good image opened after the hostile ones still reveals its message, the
// pages still switch, and Close ends the process normally.
void GoodImageStillWorksThenClose(Session& s, const std::string& folder) {
    ExpectAlive(s, "before the good image");
    const std::string good = WriteFile(folder, "good.bmp", KnownHiddenBitmap(48, 32, 77));
    OpenQuietly(s, good);
    CHECK_MSG(PictureBitmap(s.main) != nullptr, "the good image shows no picture");
    CHECK_EQ(RevealKnown(s, Said::Nothing, "the good image"), std::string(kKnownMessage));
    ShowTextPage(s.main);
    CHECK_EQ(GetText(s.main, kMessageBox), std::string(kKnownMessage));
    CHECK_EQ(GetWindowTextOf(s.main), std::string(kMainCaption));
    ShowImagePage(s.main);
    CloseAndExpectExit(s);
    CHECK_EQ(s.app.ExitCode(), DWORD{0});
    const std::string signs = CrashSigns(s.app.Pid());
    CHECK_MSG(signs.empty(), "after Close: signs of a crash: " + signs);
}

// The seed of the random cases: MORVANE_SEED when set, else a fixed one.
uint32_t CaseSeed(uint32_t fixed) {
    char text[32] = "";
    uint32_t seed = fixed;
    if (GetEnvironmentVariableA("MORVANE_SEED", text, sizeof text) > 0)
        seed = static_cast<uint32_t>(std::strtoul(text, nullptr, 0));
    Note("seed " + std::to_string(seed) + " (MORVANE_SEED=" + std::to_string(seed) +
         " repeats this run)");
    return seed;
}

// The smallest multiple of 8 whose record at `offset` runs past the end of
// an image of `length` bytes (its data bits would reach offset + 8n + 55).
uint32_t CountRunningPastTheEnd(size_t length, int offset) {
    const size_t fits = (length - offset - 56) / 8;  // the largest count that fits
    return static_cast<uint32_t>((fits / 8 + 1) * 8);
}

// The end of the committed memory that holds `at`.
const char* CommittedEnd(const void* at) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(at, &region, sizeof region) != sizeof region || region.State != MEM_COMMIT)
        return nullptr;
    return static_cast<const char*>(region.BaseAddress) + region.RegionSize;
}

// A length, from `atLeast` on, for which the C runtime hands out a buffer
// that ends where its committed memory ends, with nothing committed after
// it: a read past the end of such a buffer faults at once. Morvane.exe takes
// its image buffer from the same runtime (msvcrt's heap) as this driver, and
// large blocks get memory of their own there, so a file of this length
// gives Morvane such a buffer too (GuardBufferEnd checks that it did). Zero
// when none is found.
size_t EdgeOfMemoryLength(size_t atLeast) {
    char* probe = static_cast<char*>(std::malloc(atLeast));
    if (!probe) return 0;
    const char* end = CommittedEnd(probe);
    const size_t length = end ? static_cast<size_t>(end - probe) : 0;
    std::free(probe);
    if (length < atLeast) return 0;

    char* block = static_cast<char*>(std::malloc(length));
    if (!block) return 0;
    const bool onEdge = CommittedEnd(block) == block + length && !CommittedEnd(block + length);
    std::free(block);
    return onEdge ? length : 0;
}

// Makes any read past the end of Morvane's image buffer fault: finds the
// buffer in the memory of process `pid` (the committed region whose first
// page holds the first bytes of `image`) and, when its last byte is the last
// byte of that region, reserves the address range after it without access,
// so that nothing Morvane allocates later can land there. Returns "" when
// the end is guarded, else why not.
std::string GuardBufferEnd(DWORD pid, const std::string& image) {
    HANDLE process =
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_VM_OPERATION, FALSE, pid);
    if (!process) return "cannot reach Morvane's memory";
    std::string problem = "no region of Morvane's memory holds the image";
    const std::string head = image.substr(0, 64);
    std::vector<char> page(4096);
    for (uintptr_t at = 0x10000; at < 0x7FFF0000;) {
        MEMORY_BASIC_INFORMATION region{};
        if (VirtualQueryEx(process, reinterpret_cast<void*>(at), &region, sizeof region) !=
            sizeof region)
            break;
        const uintptr_t base = reinterpret_cast<uintptr_t>(region.BaseAddress);
        SIZE_T got = 0;
        if (region.State == MEM_COMMIT && region.RegionSize >= image.size() &&
            ReadProcessMemory(process, region.BaseAddress, page.data(), page.size(), &got) &&
            got == page.size()) {
            const size_t offset = std::string(page.data(), page.size()).find(head);
            if (offset != std::string::npos) {
                void* end = reinterpret_cast<void*>(base + offset + image.size());
                MEMORY_BASIC_INFORMATION after{};
                VirtualQueryEx(process, end, &after, sizeof after);
                if (after.State == MEM_FREE)
                    VirtualAllocEx(process, end, 0x10000, MEM_RESERVE, PAGE_NOACCESS);
                VirtualQueryEx(process, end, &after, sizeof after);
                problem = after.State == MEM_RESERVE && after.BaseAddress == end
                              ? ""
                              : "memory follows Morvane's image buffer";
                break;
            }
        }
        at = base + region.RegionSize;
    }
    CloseHandle(process);
    return problem;
}

}  // namespace

TEST_CASE(
    "Hostile files: an empty file and a 67-byte file: Reveal says nothing, Hide is too small") {
    const std::string folder = TempFolder("hostile-tiny");
    Session s = StartQuiet();
    CrashWatch watch(s.app.Pid());
    for (size_t length : {size_t{0}, size_t{67}}) {
        const std::string when = std::to_string(length) + "-byte file";
        const std::string bytes = MakeBitmap(48, 32, 1).substr(0, length);
        const std::string path =
            WriteFile(folder, "tiny-" + std::to_string(length) + ".bmp", bytes);
        OpenQuietly(s, path);
        RevealStopsEarly(s, Said::Nothing, when);
        HideIsTooSmall(s, when);
        ExpectAlive(s, when);
        ExpectUnchanged(path, bytes);
    }
    GoodImageStillWorksThenClose(s, folder);
}

TEST_CASE(
    "Hostile files: a password record whose count claims more than the file holds stops Reveal "
    "before the password") {
    const std::string folder = TempFolder("hostile-password-count");
    const std::string base = KnownHiddenBitmap(40, 30, 2);
    const size_t length = base.size();
    struct Variant {
        const char* name;
        uint32_t count;
        Said said;
    };
    const Variant variants[] = {
        {"a count of the file's length + 8", static_cast<uint32_t>(length + 8),
         Said::NoCurtainedData},
        {"a count with bit 31 set", 0xFFFFFFF8u, Said::NoCurtainedData},
        {"a count within the length whose data runs past the end",
         CountRunningPastTheEnd(length, kPasswordRecord), Said::Nothing},
    };
    Session s = StartQuiet();
    CrashWatch watch(s.app.Pid());
    bool hid = false;
    for (const Variant& variant : variants) {
        std::string bytes = base;
        PutCount(bytes, kPasswordRecord, variant.count);
        const std::string when = std::string(variant.name) + " (" + std::to_string(variant.count) +
                                 " in a file of " + std::to_string(length) + " bytes)";
        const std::string path =
            WriteFile(folder, "count-" + std::to_string(variant.count) + ".bmp", bytes);
        OpenQuietly(s, path);
        RevealStopsEarly(s, variant.said, when);
        if (!hid) {  // a hide rewrites the lying count: the new message comes back
            HideCancelSaveAndReveal(s, when);
            hid = true;
        }
        ExpectAlive(s, when);
        ExpectUnchanged(path, bytes);
    }
    GoodImageStillWorksThenClose(s, folder);
}

TEST_CASE(
    "Hostile files: counts that are not a multiple of 8 stop Reveal, before or after the "
    "password") {
    const std::string folder = TempFolder("hostile-odd-count");
    const std::string base = KnownHiddenBitmap(40, 30, 3);
    Session s = StartQuiet();
    CrashWatch watch(s.app.Pid());
    for (uint32_t count : {12u, 17u}) {
        std::string bytes = base;
        PutCount(bytes, kPasswordRecord, count);
        const std::string when = "a password record count of " + std::to_string(count);
        const std::string path =
            WriteFile(folder, "password-count-" + std::to_string(count) + ".bmp", bytes);
        OpenQuietly(s, path);
        RevealStopsEarly(s, Said::NothingOrNoCurtainedData, when);
        ExpectAlive(s, when);
        ExpectUnchanged(path, bytes);
    }
    for (uint32_t count : {20u, 33u}) {
        std::string bytes = base;
        PutCount(bytes, kMessageRecord, count);
        const std::string when = "a message record count of " + std::to_string(count);
        const std::string path =
            WriteFile(folder, "message-count-" + std::to_string(count) + ".bmp", bytes);
        OpenQuietly(s, path);
        CHECK_EQ(RevealKnown(s, Said::NothingOrNoCurtainedData, when), std::string());
        ExpectAlive(s, when);
        ExpectUnchanged(path, bytes);
    }
    GoodImageStillWorksThenClose(s, folder);
}

TEST_CASE(
    "Hostile files: after a correct password, a message record that claims more than the file "
    "holds empties the message box") {
    const std::string folder = TempFolder("hostile-message-count");
    const std::string base = KnownHiddenBitmap(40, 30, 4);
    const size_t length = base.size();
    struct Variant {
        const char* name;
        uint32_t count;
        Said said;
    };
    const Variant variants[] = {
        {"a count of the file's length + 8", static_cast<uint32_t>(length + 8),
         Said::NoCurtainedData},
        {"a count with bit 31 set", 0x80000008u, Said::NoCurtainedData},
        {"a count within the length whose data runs past the end",
         CountRunningPastTheEnd(length, kMessageRecord), Said::Nothing},
    };
    Session s = StartQuiet();
    CrashWatch watch(s.app.Pid());
    for (const Variant& variant : variants) {
        std::string bytes = base;
        PutCount(bytes, kMessageRecord, variant.count);
        const std::string when = std::string(variant.name) + " (" + std::to_string(variant.count) +
                                 " in a file of " + std::to_string(length) + " bytes)";
        const std::string path =
            WriteFile(folder, "count-" + std::to_string(variant.count) + ".bmp", bytes);
        OpenQuietly(s, path);
        CHECK_EQ(RevealKnown(s, variant.said, when), std::string());
        ExpectAlive(s, when);
        ExpectUnchanged(path, bytes);
    }
    // The last one still takes a new message, which then comes back.
    HideCancelSaveAndReveal(s, "the last file");
    GoodImageStillWorksThenClose(s, folder);
}

TEST_CASE("Hostile files: random bytes with a .bmp name (seeded)") {
    const std::string folder = TempFolder("hostile-random");
    uint32_t state = CaseSeed(20240611);
    // One file that ends before the first record, one too small to hide in,
    // one large enough for the typed message (32 data bytes need 1256).
    const size_t lengths[] = {RandomBetween(state, 1, 99), RandomBetween(state, 100, 1127),
                              RandomBetween(state, 1256, 6000)};
    Session s = StartQuiet();
    CrashWatch watch(s.app.Pid());
    for (size_t length : lengths) {
        const uint32_t fileSeed = RandomBetween(state, 1, 0xFFFFFFFEu);
        const std::string bytes = RandomBytes(length, fileSeed);
        const std::string when =
            std::to_string(length) + " random bytes (seed " + std::to_string(fileSeed) + ")";
        Note(when + ": password count " + std::to_string(length > 100 ? CountAt(bytes, 100) : 0));
        const std::string path =
            WriteFile(folder, "random-" + std::to_string(length) + ".bmp", bytes);
        OpenQuietly(s, path);

        // Whatever the bytes say: at most the core's message, or a password
        // dialog for a count that happens to look right (cancelled here).
        REQUIRE(Click(s.main, kReveal));
        AwaitHandled(s);
        if (HWND dialog = FindDialog(s.app, kPasswordCaption)) {
            Note(when + ": the password dialog opened");
            REQUIRE(Click(dialog, IDCANCEL));
            REQUIRE(WaitClosed(dialog));
            ExpectQuiet(s, when + ", after cancelling the password");
        } else {
            ExpectSaid(s, length > 100 ? Said::NothingOrNoCurtainedData : Said::Nothing, when);
        }

        if (length < kSmallestHidingImage) {
            HideIsTooSmall(s, when);
        } else {
            HideCancelSaveAndReveal(s, when);
        }
        ExpectAlive(s, when);
        ExpectUnchanged(path, bytes);
    }
    GoodImageStillWorksThenClose(s, folder);
}

TEST_CASE("Hostile files: bitmaps whose headers lie still reveal their message") {
    const std::string folder = TempFolder("hostile-headers");
    Session s = StartQuiet();
    CrashWatch watch(s.app.Pid());
    int number = 0;
    for (HeaderLie lie : kAllHeaderLies) {
        std::string bytes = KnownHiddenBitmap(60, 40, 50 + number);
        TellHeaderLie(bytes, lie);
        const std::string when = Describe(lie);
        const std::string path =
            WriteFile(folder, "header-" + std::to_string(++number) + ".bmp", bytes);
        OpenQuietly(s, path);
        CHECK_MSG(PictureBitmap(s.main) == nullptr, when + ": the picture shows a bitmap");
        CHECK_EQ(RevealKnown(s, Said::Nothing, when), std::string(kKnownMessage));
        ExpectAlive(s, when);
        ExpectUnchanged(path, bytes);
    }
    GoodImageStillWorksThenClose(s, folder);
}

TEST_CASE("Hostile files: 1128 bytes take a message of 16 bytes but not 17; 1127 bytes take none") {
    const std::string folder = TempFolder("hostile-smallest");
    const std::string bitmap = PlainImage(40, 30, 5);
    Session s = StartQuiet();
    CrashWatch watch(s.app.Pid());

    const std::string smaller = bitmap.substr(0, kSmallestHidingImage - 1);
    const std::string smallerPath = WriteFile(folder, "1127.bmp", smaller);
    OpenQuietly(s, smallerPath);
    RevealStopsEarly(s, Said::NoCurtainedData, "1127 bytes");
    HideIsTooSmall(s, "1127 bytes");
    ExpectAlive(s, "1127 bytes");
    ExpectUnchanged(smallerPath, smaller);

    const std::string enough = bitmap.substr(0, kSmallestHidingImage);
    const std::string enoughPath = WriteFile(folder, "1128.bmp", enough);
    OpenQuietly(s, enoughPath);
    RevealStopsEarly(s, Said::NoCurtainedData, "1128 bytes");
    ShowTextPage(s.main);
    REQUIRE(SetText(s.main, kMessageBox, "seventeen bytes!!"));
    REQUIRE(Click(s.main, kHide));
    HWND dialog = WaitForPasswordDialog(s);
    SubmitPassword(dialog, kNewPassword, kNewPassword);
    REQUIRE(WaitClosed(dialog));
    ExpectMessage(s, kImageTooSmall, "17 bytes into 1128");
    ExpectMessage(s, kOperationAborted, "17 bytes into 1128");
    ExpectQuiet(s, "after the abort");

    ShowTextPage(s.main);
    HWND save = HideUpToSaveDialog(s, "sixteen bytes!!!", kNewPassword);
    REQUIRE(FileDialogCancel(save));
    ExpectQuiet(s, "after cancelling the save");
    CHECK_EQ(RevealWith(s, kNewPassword), std::string("sixteen bytes!!!"));
    ExpectAlive(s, "1128 bytes");
    ExpectUnchanged(enoughPath, enough);
    GoodImageStillWorksThenClose(s, folder);
}

TEST_CASE(
    "Hostile files: a record that ends on the file's last byte reveals; one byte more is never "
    "read") {
    const std::string folder = TempFolder("hostile-edges");
    Session s = StartQuiet();
    CrashWatch watch(s.app.Pid());

    // A message record of 32 data bytes reaches byte 320 + 8 * 32 + 55.
    const size_t exact = kMessageRecord + 8 * 32 + 56;
    std::string fits = MakeBitmap(40, 30, 6).substr(0, exact);
    PutKnownPasswordRecord(fits);
    PutKnownMessageRecord(fits);
    const std::string fitsPath = WriteFile(folder, "exact.bmp", fits);
    OpenQuietly(s, fitsPath);
    CHECK_EQ(RevealKnown(s, Said::Nothing, "a record on the last byte"),
             std::string(kKnownMessage));
    const std::string shortPath = WriteFile(folder, "short.bmp", fits.substr(0, exact - 1));
    OpenQuietly(s, shortPath);
    CHECK_EQ(RevealKnown(s, Said::Nothing, "a record one byte past the end"), std::string());
    ExpectAlive(s, "the exact and short files");

    // A file whose buffer in Morvane ends where its memory ends (a large
    // one: small holes in Morvane's memory cannot take it, so it lands where
    // nothing follows), with the addresses after it reserved without access.
    // A record that reaches its last 64 bytes is read (its first lines
    // show), and records running past the end by 1 or 8 cipher blocks (64
    // image bytes each) are refused without a read beyond the buffer, which
    // would fault.
    const size_t length = EdgeOfMemoryLength(32 << 20);
    CHECK_MSG(length != 0, "no buffer length ends at the edge of committed memory here");
    if (length != 0) {
        Note("edge-of-memory file of " + std::to_string(length) + " bytes");
        std::string bytes = RandomBytes(length, 7);
        PutKnownPasswordRecord(bytes);
        const uint32_t blocks = static_cast<uint32_t>((length - kMessageRecord - 56) / 64);
        const uint32_t shownBlocks = 1000;
        PutRepeatedBlockRecord(bytes, blocks, shownBlocks);
        const std::string path = WriteFile(folder, "edge.bmp", bytes);
        OpenQuietly(s, path);
        const std::string unguarded = GuardBufferEnd(s.app.Pid(), bytes);
        CHECK_MSG(unguarded.empty(), "the edge-of-memory file: " + unguarded);
        std::string expected;
        for (uint32_t i = 0; i < shownBlocks; ++i) expected += kRepeatedBlockText;
        expected.resize(expected.size() - 2);  // the last CR LF goes with the trailing blanks
        const std::string revealed = RevealKnown(s, Said::Nothing, "the edge-of-memory file");
        CHECK_EQ(revealed.size(), expected.size());
        CHECK_MSG(revealed == expected, "the edge-of-memory file: the message came back wrong");

        for (uint32_t more : {1u, 8u}) {
            std::string past = bytes;
            PutCount(past, kMessageRecord, (blocks + more) * 8);
            const std::string when =
                "the edge-of-memory file, " + std::to_string(more) + " block(s) past the end";
            const std::string pastPath =
                WriteFile(folder, "edge-" + std::to_string(more) + ".bmp", past);
            OpenQuietly(s, pastPath);
            const std::string pastUnguarded = GuardBufferEnd(s.app.Pid(), past);
            CHECK_MSG(pastUnguarded.empty(), when + ": " + pastUnguarded);
            CHECK_EQ(RevealKnown(s, Said::Nothing, when).size(), size_t{0});
            ExpectAlive(s, when);
            DeleteFileA(pastPath.c_str());  // 32 MiB each, made again from the seed
        }
        DeleteFileA(path.c_str());
    }
    GoodImageStillWorksThenClose(s, folder);
}
