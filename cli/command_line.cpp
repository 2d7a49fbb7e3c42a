#include "command_line.h"

const char kStdinName[] = "-";

namespace {

enum class Option {
    kImage,
    kOut,
    kMessage,
    kMessageFile,
    kPasswordFile,
    kPlainHeader,
    kForce,
    kHelp,
    kUnknown
};

struct OptionName {
    const char* name;
    Option option;
};

constexpr OptionName kOptionNames[] = {
    {"--image", Option::kImage},
    {"--out", Option::kOut},
    {"--message", Option::kMessage},
    {"--message-file", Option::kMessageFile},
    {"--password-file", Option::kPasswordFile},
    {"--plain-header", Option::kPlainHeader},
    {"--force", Option::kForce},
    {"--help", Option::kHelp},
    {"-h", Option::kHelp},
};

bool IsHelpWord(const std::string& arg) { return arg == "--help" || arg == "-h"; }

Option LookUpOption(const std::string& name) {
    for (const OptionName& entry : kOptionNames) {
        if (name == entry.name) {
            return entry.option;
        }
    }
    return Option::kUnknown;
}

bool CommandAccepts(CommandKind kind, Option option) {
    switch (option) {
        case Option::kImage:
        case Option::kHelp:
            return true;
        case Option::kOut:
        case Option::kMessage:
        case Option::kMessageFile:
            return kind == CommandKind::kHide || kind == CommandKind::kSeal;
        case Option::kPlainHeader:
        case Option::kForce:
            return kind == CommandKind::kHide;
        case Option::kPasswordFile:
            return kind != CommandKind::kInfo;
        case Option::kUnknown:
            return false;
    }
    return false;
}

bool LookUpCommand(const std::string& word, CommandKind& kind) {
    if (word == "hide") {
        kind = CommandKind::kHide;
    } else if (word == "reveal") {
        kind = CommandKind::kReveal;
    } else if (word == "info") {
        kind = CommandKind::kInfo;
    } else if (word == "seal") {
        kind = CommandKind::kSeal;
    } else if (word == "unseal") {
        kind = CommandKind::kUnseal;
    } else {
        return false;
    }
    return true;
}

// Collects the options of one command. The first problem is kept and the
// scan goes on, so that a --help anywhere still wins over a mistake.
class CommandOptionParser {
public:
    explicit CommandOptionParser(CommandKind kind) { m_command.kind = kind; }

    void Parse(int argc, const char* const* argv, int first) {
        for (int i = first; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg.size() < 2 || arg[0] != '-' || arg == "--") {
                Fail("unexpected argument '" + arg + "'");
                continue;
            }
            std::string name = arg;
            std::string value;
            bool hasInlineValue = false;
            const size_t equals = arg.find('=');
            if (arg.compare(0, 2, "--") == 0 && equals != std::string::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
                hasInlineValue = true;
            }
            const Option option = LookUpOption(name);
            if (option == Option::kUnknown || !CommandAccepts(m_command.kind, option)) {
                Fail("unknown option '" + name + "'");
                continue;
            }
            if (IsFlag(option)) {
                if (hasInlineValue) {
                    Fail(name + " takes no value");
                } else {
                    SetFlag(option);
                }
                continue;
            }
            if (!hasInlineValue) {
                if (i + 1 >= argc) {
                    Fail(name + " needs a value");
                    continue;
                }
                value = argv[++i];
            }
            Store(option, name, value);
        }
    }

    ParseOutcome Finish() {
        ParseOutcome outcome;
        outcome.usageOf = m_command.kind;
        if (m_command.helpRequested) {
            outcome.ok = true;
            outcome.command = m_command;
            return outcome;
        }
        CheckComplete();
        if (!m_error.empty()) {
            outcome.error = m_error;
            return outcome;
        }
        outcome.ok = true;
        outcome.command = m_command;
        return outcome;
    }

private:
    void Fail(const std::string& error) {
        if (m_error.empty()) {
            m_error = error;
        }
    }

    static bool IsFlag(Option option) {
        return option == Option::kHelp || option == Option::kPlainHeader ||
               option == Option::kForce;
    }

    void SetFlag(Option option) {
        switch (option) {
            case Option::kHelp:
                m_command.helpRequested = true;
                break;
            case Option::kPlainHeader:
                m_command.plainHeader = true;
                break;
            case Option::kForce:
                m_command.force = true;
                break;
            default:
                break;
        }
    }

    void StoreOnce(bool& has, std::string& field, const std::string& name,
                   const std::string& value) {
        if (has) {
            Fail(name + " is given more than once");
            return;
        }
        has = true;
        field = value;
    }

    void Store(Option option, const std::string& name, const std::string& value) {
        // A file name may not be empty; a message may (the hide command
        // refuses it with its own words).
        if (option != Option::kMessage && value.empty()) {
            Fail(name + " needs a file name");
        }
        switch (option) {
            case Option::kImage:
                StoreOnce(m_hasImage, m_command.imagePath, name, value);
                break;
            case Option::kOut:
                StoreOnce(m_hasOut, m_command.outPath, name, value);
                break;
            case Option::kMessage:
                StoreOnce(m_command.hasMessage, m_command.message, name, value);
                break;
            case Option::kMessageFile:
                StoreOnce(m_command.hasMessageFile, m_command.messageFile, name, value);
                break;
            case Option::kPasswordFile:
                StoreOnce(m_command.hasPasswordFile, m_command.passwordFile, name, value);
                break;
            case Option::kPlainHeader:
            case Option::kForce:
            case Option::kHelp:
            case Option::kUnknown:
                break;
        }
    }

    void CheckComplete() {
        if (!m_hasImage) {
            Fail("--image is required");
        }
        if (m_command.kind != CommandKind::kHide && m_command.kind != CommandKind::kSeal) {
            return;
        }
        if (!m_hasOut) {
            Fail("--out is required");
        }
        if (m_command.hasMessage && m_command.hasMessageFile) {
            Fail("give either --message or --message-file, not both");
        } else if (!m_command.hasMessage && !m_command.hasMessageFile) {
            Fail("--message or --message-file is required");
        }
        if (m_command.plainHeader && m_command.force) {
            Fail("give either --plain-header or --force, not both");
        }
        if (m_command.hasMessageFile && m_command.hasPasswordFile &&
            m_command.messageFile == kStdinName && m_command.passwordFile == kStdinName) {
            Fail("standard input cannot give both the message and the password");
        }
    }

    ParsedCommand m_command;
    bool m_hasImage = false;
    bool m_hasOut = false;
    std::string m_error;
};

ParseOutcome ToolLevel(CommandKind kind) {
    ParseOutcome outcome;
    outcome.ok = true;
    outcome.command.kind = kind;
    return outcome;
}

ParseOutcome ToolLevelError(const std::string& error) {
    ParseOutcome outcome;
    outcome.error = error;
    outcome.usageOf = CommandKind::kToolHelp;
    return outcome;
}

}  // namespace

ParseOutcome ParseCommandLine(int argc, const char* const* argv) {
    if (argc < 2 || argv == nullptr || argv[1] == nullptr) {
        return ToolLevelError("no command given");
    }
    const std::string first = argv[1];
    if (IsHelpWord(first) || first == "--version") {
        // Nothing may follow: a word after it is a mistake, not something
        // to skip over.
        if (argc > 2) {
            return ToolLevelError("unexpected argument '" + std::string(argv[2]) + "' after " +
                                  first);
        }
        return ToolLevel(IsHelpWord(first) ? CommandKind::kToolHelp : CommandKind::kVersion);
    }
    CommandKind kind;
    if (first == "help") {
        // "help" alone, or "help COMMAND".
        if (argc == 2) {
            return ToolLevel(CommandKind::kToolHelp);
        }
        if (argc == 3 && LookUpCommand(argv[2], kind)) {
            ParseOutcome outcome = ToolLevel(kind);
            outcome.command.helpRequested = true;
            return outcome;
        }
        return ToolLevelError("help takes one command name: hide, reveal, seal, unseal or info");
    }
    if (!LookUpCommand(first, kind)) {
        if (!first.empty() && first[0] == '-') {
            return ToolLevelError("unknown option '" + first + "'");
        }
        return ToolLevelError("unknown command '" + first + "'");
    }
    CommandOptionParser parser(kind);
    parser.Parse(argc, argv, 2);
    return parser.Finish();
}
