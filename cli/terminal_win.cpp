// The no-echo prompt on Windows: the console's input handle with
// ENABLE_ECHO_INPUT cleared through SetConsoleMode.
#include <windows.h>

#include <cstdio>

#include "terminal.h"

namespace {

// The console mode to put back if Ctrl+C or closing the console ends the
// process while echo is off.
HANDLE g_consoleToRestore = INVALID_HANDLE_VALUE;

// A line longer than this is kept only this far: far longer than any
// password, and no line can make the tool hold more.
constexpr size_t kLongestLine = 4096;
DWORD g_savedMode = 0;

BOOL WINAPI RestoreConsoleOnExit(DWORD) {
    if (g_consoleToRestore != INVALID_HANDLE_VALUE) {
        SetConsoleMode(g_consoleToRestore, g_savedMode);
    }
    return FALSE;  // let the default handler end the process
}

HANDLE OpenConsole(const char* name) {
    return CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

void WriteText(HANDLE console, const std::string& text) {
    DWORD written = 0;
    WriteConsoleA(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

SecretLine ReadSecretLine(const char* prompt, std::string& line, std::string& error) {
    line.clear();
    HANDLE input = OpenConsole("CONIN$");
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) {
        if (input != INVALID_HANDLE_VALUE) {
            CloseHandle(input);
        }
        error = "no console to ask for the password on; use --password-file";
        return SecretLine::kUnavailable;
    }
    HANDLE output = OpenConsole("CONOUT$");

    g_savedMode = mode;
    g_consoleToRestore = input;
    SetConsoleCtrlHandler(RestoreConsoleOnExit, TRUE);
    const DWORD quiet = (mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT |
                        ENABLE_PROCESSED_INPUT;
    SecretLine outcome = SecretLine::kRead;
    if (!SetConsoleMode(input, quiet)) {
        error = "cannot switch off echo on the console; use --password-file";
        outcome = SecretLine::kUnavailable;
    } else {
        if (output != INVALID_HANDLE_VALUE) {
            WriteText(output, prompt);
        }
        for (;;) {
            char c;
            DWORD got = 0;
            if (!ReadConsoleA(input, &c, 1, &got, nullptr) || got == 0) {
                outcome = SecretLine::kCancelled;  // the input ended
                break;
            }
            if (c == '\n') {
                break;
            }
            if (line.size() < kLongestLine) {
                line.push_back(c);
            }
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Ctrl-Z, Enter: the console's end of input.
        if (line == "\x1a") {
            outcome = SecretLine::kCancelled;
        }
        if (output != INVALID_HANDLE_VALUE) {
            WriteText(output, "\r\n");  // the Enter key was not echoed
        }
        SetConsoleMode(input, mode);
    }
    g_consoleToRestore = INVALID_HANDLE_VALUE;
    SetConsoleCtrlHandler(RestoreConsoleOnExit, FALSE);
    if (output != INVALID_HANDLE_VALUE) {
        CloseHandle(output);
    }
    CloseHandle(input);
    return outcome;
}

void ShowTerminalLine(const std::string& text) {
    HANDLE output = OpenConsole("CONOUT$");
    if (output == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "%s\n", text.c_str());
        return;
    }
    WriteText(output, text + "\r\n");
    CloseHandle(output);
}
