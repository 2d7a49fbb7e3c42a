#include "commands.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "command_support.h"
#include "exit_codes.h"
#include "file_io.h"
#include "usage.h"

namespace {

// Help and version: their text is the whole result, so a failure to print
// it is a failure of the command.
int PrintOnStdout(const char* text) {
    std::string error;
    if (!WriteStandardOutput(text, error)) {
        PrintError(error);
        return kExitFileError;
    }
    return kExitOk;
}

int Dispatch(const ParsedCommand& command) {
    if (command.kind == CommandKind::kVersion) {
        return PrintOnStdout(VersionText());
    }
    if (command.kind == CommandKind::kToolHelp || command.helpRequested) {
        return PrintOnStdout(UsageText(command.kind));
    }
    switch (command.kind) {
        case CommandKind::kHide:
            return RunHide(command);
        case CommandKind::kReveal:
            return RunReveal(command);
        case CommandKind::kInfo:
            return RunInfo(command);
        case CommandKind::kSeal:
            return RunSeal(command);
        case CommandKind::kUnseal:
            return RunUnseal(command);
        case CommandKind::kToolHelp:
        case CommandKind::kVersion:
            break;
    }
    return kExitUsage;
}

}  // namespace

int RunCommand(const ParsedCommand& command) {
    // The commands report every expected failure themselves; what arrives
    // here is exceptional (memory exhausted while reading, a fault in the
    // core), and still deserves one clear line rather than an abort.
    try {
        return Dispatch(command);
    } catch (const std::bad_alloc&) {
        PrintError("not enough memory");
    } catch (const std::exception& e) {
        PrintError(std::string("unexpected failure: ") + e.what());
    }
    return kExitFileError;
}
