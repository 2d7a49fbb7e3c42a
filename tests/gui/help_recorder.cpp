// A stand-in for the help viewer in the end-to-end tests. The test prefix
// associates .chm files with this program, so that every "open" request the
// shell gets for a help file starts it as
//
//   morvane_help_recorder.exe LOG_FILE FILE...
//
// It appends one line to LOG_FILE, the FILE arguments it received joined
// by " | " (one argument when the shell quoted the path as it should), and
// ends at once. The driver reads the log to see how many requests were made
// and for which path. A GUI program, so no console window comes with it.
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

// Appends `line` to `logPath` in one write. Several recorders may run at
// once (one per request), so a log held by another one is retried for a
// while.
bool AppendLine(const char* logPath, const std::string& line) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        HANDLE file = CreateFileA(logPath, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() != ERROR_SHARING_VIOLATION) return false;
            Sleep(10);
            continue;
        }
        DWORD written = 0;
        BOOL ok = WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
        CloseHandle(file);
        return ok && written == line.size();
    }
    return false;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (__argc < 2) return 2;
    std::string line;
    for (int i = 2; i < __argc; ++i) {
        if (i > 2) line += " | ";
        line += __argv[i];
    }
    line += "\n";
    return AppendLine(__argv[1], line) ? 0 : 1;
}
