// Resources: the version block of Morvane.exe, as Explorer's Properties page
// and installers read it.
#include <windows.h>

#include <string>
#include <vector>

#include "driver/driver.h"
#include "morvane_expect.h"

using namespace gui;

namespace {

std::vector<char> VersionBlock() {
    const std::string& exe = RunPaths().exe;
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeA(exe.c_str(), &ignored);
    REQUIRE_MSG(size > 0, "Morvane.exe has no version block");
    std::vector<char> block(size);
    REQUIRE(GetFileVersionInfoA(exe.c_str(), 0, size, block.data()));
    return block;
}

// A string of the "040904b0" table; `found` tells a missing entry from "".
std::string VersionString(std::vector<char>& block, const std::string& name, bool* found) {
    std::string query = "\\StringFileInfo\\040904b0\\" + name;
    char* value = nullptr;
    UINT length = 0;
    *found = VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length);
    if (!*found || !value) return "";
    std::string text(value, length);
    // The length may count the terminating zero.
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

}  // namespace

TEST_CASE("Resources: the fixed version part says 1.0.0.5, an application for 32-bit Windows") {
    std::vector<char> block = VersionBlock();
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    REQUIRE(fixed != nullptr && length >= sizeof(VS_FIXEDFILEINFO));
    CHECK_EQ(fixed->dwSignature, 0xFEEF04BDul);
    CHECK_EQ(fixed->dwFileVersionMS, 0x00010000ul);  // 1.0
    CHECK_EQ(fixed->dwFileVersionLS, 0x00000005ul);  // 0.5
    CHECK_EQ(fixed->dwProductVersionMS, 0x00010000ul);
    CHECK_EQ(fixed->dwProductVersionLS, 0x00000005ul);
    CHECK_EQ(fixed->dwFileFlagsMask, 0x3Ful);
    CHECK_EQ(fixed->dwFileFlags, 0ul);
    CHECK_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    CHECK_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    CHECK_EQ(fixed->dwFileSubtype, 0ul);
    CHECK_EQ(fixed->dwFileDateMS, 0ul);
    CHECK_EQ(fixed->dwFileDateLS, 0ul);
}

TEST_CASE("Resources: the U.S. English string table holds the product's texts") {
    std::vector<char> block = VersionBlock();
    struct Entry {
        const char* name;
        const char* value;
    };
    const Entry expected[] = {
        {"Comments", ""},
        {"FileDescription", "Morvane "},
        {"FileVersion", "1, 0, 0, 5"},
        {"InternalName", "Morvane"},
        {"LegalTrademarks", ""},
        {"OriginalFilename", "Morvane.EXE"},
        {"PrivateBuild", ""},
        {"ProductName", "Morvane Application"},
        {"ProductVersion", "1, 0, 0, 5"},
        {"SpecialBuild", ""},
    };
    for (const Entry& entry : expected) {
        bool found = false;
        std::string value = VersionString(block, entry.name, &found);
        CHECK_MSG(found, std::string("the entry ") + entry.name + " is missing");
        if (found) CHECK_EQ(value, std::string(entry.value));
    }
    for (const char* name : {"CompanyName", "LegalCopyright"}) {
        bool found = false;
        VersionString(block, name, &found);
        CHECK_MSG(found, std::string("the entry ") + name + " is missing");
    }
}

TEST_CASE("Resources: the version block's translation is U.S. English, Unicode") {
    std::vector<char> block = VersionBlock();
    WORD* pairs = nullptr;
    UINT length = 0;
    REQUIRE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation",
                           reinterpret_cast<void**>(&pairs), &length));
    REQUIRE_EQ(length, 4u);  // one language and code page pair
    CHECK_EQ(pairs[0], static_cast<WORD>(0x0409));
    CHECK_EQ(pairs[1], static_cast<WORD>(1200));
}
