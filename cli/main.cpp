// morvane-cli: hides a text message in a bitmap file under a password, and
// reads it back. See `morvane-cli --help`.
#include <cstdio>

#include "command_line.h"
#include "commands.h"
#include "exit_codes.h"
#include "file_io.h"
#include "usage.h"

int main(int argc, char** argv) {
    PrepareProcess();
    const ParseOutcome outcome = ParseCommandLine(argc, argv);
    if (!outcome.ok) {
        std::fprintf(stderr, "morvane-cli: %s\n%s\n", outcome.error.c_str(),
                     UsageHint(outcome.usageOf).c_str());
        return kExitUsage;
    }
    return RunCommand(outcome.command);
}
