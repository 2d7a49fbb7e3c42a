// The help texts of morvane-cli: the tool's own and one per command.
#pragma once

#include "command_line.h"

// The full help of `kind` (kToolHelp for the tool's overview).
const char* UsageText(CommandKind kind);

// The version line printed by --version.
const char* VersionText();
