// What the hide, reveal and info commands share besides their inputs
// (command_inputs.h): reporting, the token's shape and wiping secrets.
#pragma once

#include <string>

// Prints "morvane-cli: LINE" on stderr: every failure is reported as one
// such line.
void PrintError(const std::string& line);

// Prints "morvane-cli: warning: LINE" on stderr, for a problem after the
// command has done its work (the status stays 0).
void PrintWarning(const std::string& line);

// True for a stored token of the shape every hide writes: 16 bytes ending in
// the password pad. Anything else cannot have come from a hide, and no
// password could be accepted against it.
bool IsWellFormedToken(const std::string& token);

// Overwrites a secret before its memory is given back.
void WipeSecret(std::string& secret);

// How many tries the terminal allows for a password.
constexpr int kTerminalPasswordTries = 3;
