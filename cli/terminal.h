// Asking the user for a secret on the terminal, without echo. One
// implementation per platform (terminal_posix.cpp, terminal_win.cpp).
#pragma once

#include <string>

enum class SecretLine {
    kRead,        // a line was typed (it may be empty)
    kCancelled,   // the input ended before a line break: Ctrl-D (Ctrl-Z, Enter on Windows)
    kUnavailable  // no terminal to ask on, or it cannot be read; `error` says why
};

// Shows `prompt` on the terminal (not on standard output) and reads one
// line with echo switched off; `line` is the line without its line break.
// Suspending the tool at the prompt (Ctrl-Z) puts the terminal back as it
// was, and on resuming echo is switched off again and the prompt repeated.
SecretLine ReadSecretLine(const char* prompt, std::string& line, std::string& error);

// Shows one line of text on the terminal, beside the prompts (for the
// "try again" text between attempts). Falls back to standard error.
void ShowTerminalLine(const std::string& text);
