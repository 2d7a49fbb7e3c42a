// Asking the user for a secret on the terminal, without echo. One
// implementation per platform (terminal_posix.cpp, terminal_win.cpp).
#pragma once

#include <string>

// Shows `prompt` on the terminal (not on standard output), reads one line
// with echo switched off, and returns it without its line break. End of
// input gives what was typed so far. false with `error` when the process
// has no terminal to ask on.
bool ReadSecretLine(const char* prompt, std::string& line, std::string& error);

// Shows one line of text on the terminal, beside the prompts (for the
// "try again" text between attempts). Falls back to standard error.
void ShowTerminalLine(const std::string& text);
