// The commands of morvane-cli. Each prints its own result and errors and
// returns the process's exit status (exit_codes.h).
#pragma once

#include "command_line.h"

int RunHide(const ParsedCommand& command);
int RunReveal(const ParsedCommand& command);
int RunInfo(const ParsedCommand& command);
int RunSeal(const ParsedCommand& command);
int RunUnseal(const ParsedCommand& command);

// Runs whatever `command` asks for, help and version included.
int RunCommand(const ParsedCommand& command);
