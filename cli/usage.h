// The help texts of morvane-cli: the tool's own and one per command.
#pragma once

#include <string>

#include "command_line.h"

// The full help of `kind` (kToolHelp for the tool's overview).
const char* UsageText(CommandKind kind);

// The line after a usage error: where the full help is.
std::string UsageHint(CommandKind kind);

// The version line printed by --version.
const char* VersionText();
