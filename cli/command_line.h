// Turns the program's arguments into a parsed command, or a usage error.
// Pure: it reads no file and prints nothing, so it can be driven by tests and
// fuzz targets directly.
#pragma once

#include <string>

enum class CommandKind {
    kToolHelp,  // no command, or --help before any command
    kVersion,
    kHide,
    kReveal,
    kInfo,
    kSeal,
    kUnseal,
};

struct ParsedCommand {
    CommandKind kind = CommandKind::kToolHelp;
    bool helpRequested = false;  // --help given after a command name

    std::string imagePath;
    std::string outPath;
    bool hasMessage = false;
    std::string message;  // from --message, exactly as given
    bool hasMessageFile = false;
    std::string messageFile;
    bool hasPasswordFile = false;
    std::string passwordFile;  // "-" means standard input
    // hide: what to do with a picture that hiding would damage.
    bool plainHeader = false;  // --plain-header: hide into a copy with a plain header
    bool force = false;        // --force: hide into the file as it is
};

struct ParseOutcome {
    bool ok = false;
    ParsedCommand command;
    // When !ok: one line saying what is wrong, and the command whose usage
    // should follow it (kToolHelp for the tool's own usage).
    std::string error;
    CommandKind usageOf = CommandKind::kToolHelp;
};

// The file name that means standard input for --message-file and
// --password-file.
extern const char kStdinName[];

ParseOutcome ParseCommandLine(int argc, const char* const* argv);
