#include "drive_mapping.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "files.h"
#include "wait.h"

namespace gui {
namespace {

// A Windows command-line argument that Wine splits back into one Linux argument.
std::string Quoted(const std::string& argument) {
    std::string out = "\"";
    for (char c : argument) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string UnixPath(const std::string& windowsPath) {
    using ToUnix = char*(CDECL*)(LPCWSTR);
    FARPROC found = GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name");
    ToUnix toUnix = nullptr;
    static_assert(sizeof toUnix == sizeof found, "function pointers of one size");
    memcpy(&toUnix, &found, sizeof toUnix);
    if (!toUnix) return "";
    const std::string full = FullPath(windowsPath);
    int length = MultiByteToWideChar(CP_ACP, 0, full.c_str(), -1, nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_ACP, 0, full.c_str(), -1, &wide[0], length);
    char* unixName = toUnix(wide.c_str());
    if (!unixName) return "";
    std::string result = unixName;
    HeapFree(GetProcessHeap(), 0, unixName);
    return result;
}

bool StartLinuxProgram(const std::string& program, const std::string& arguments) {
    const std::string windowsName = "Z:" + program;  // Z: is the Linux root
    std::string commandLine = Quoted(program) + " " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(windowsName.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &info)) {
        return false;
    }
    if (info.hThread) CloseHandle(info.hThread);
    if (info.hProcess) CloseHandle(info.hProcess);
    return true;
}

DriveMapping::DriveMapping(const std::string& folder) {
    const char* prefix = std::getenv("WINEPREFIX");
    if (!prefix || !*prefix) {
        problem_ = "WINEPREFIX is not set, so the drive links cannot be found";
        return;
    }
    const std::string target = UnixPath(folder);
    if (target.empty()) {
        problem_ = "no Linux path for " + folder;
        return;
    }
    DWORD used = GetLogicalDrives();
    for (char letter = 'Y'; letter >= 'M'; --letter) {
        if (used & (1u << (letter - 'A'))) continue;
        std::string lower(1, static_cast<char>(letter - 'A' + 'a'));
        std::string link = std::string(prefix) + "/dosdevices/" + lower + ":";
        const std::string device = std::string(1, letter) + ":";
        if (!StartLinuxProgram("/bin/ln", "-s " + Quoted(target) + " " + Quoted(link)) ||
            !WaitUntil([&] { return FolderExists(device + "\\"); }, kUiTimeoutMs,
                       "the drive " + device)) {
            problem_ = "ln -s " + target + " " + link + " did not make the drive";
            return;
        }
        device_ = device;
        link_ = link;
        return;
    }
    problem_ = "no free drive letter between M and Y";
}

DriveMapping::~DriveMapping() {
    if (link_.empty()) return;
    // The link is removed even when the case has failed, so the next case
    // (and the next run) finds the letter free.
    if (StartLinuxProgram("/bin/rm", "-f " + Quoted(link_))) {
        const std::string root = device_ + "\\";
        for (DWORD start = GetTickCount(); FolderExists(root) && GetTickCount() - start < 10000;) {
            Sleep(25);
        }
    }
}

}  // namespace gui
