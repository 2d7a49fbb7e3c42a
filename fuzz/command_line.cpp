// Parses arbitrary argument vectors as morvane-cli would receive them. The
// input is split at zero bytes into the arguments after the program name;
// each argument lives in its own exactly sized heap block.
#include "command_line.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "usage.h"

MORVANE_FUZZ_DROP_MESSAGES

namespace {

constexpr size_t kMaxArguments = 64;

// True when `value` was given as an argument of its own or after "name=".
bool CameFromArguments(const std::string& value, const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == value) {
            return true;
        }
        const size_t equals = argument.find('=');
        if (equals != std::string::npos &&
            argument.compare(equals + 1, std::string::npos, value) == 0) {
            return true;
        }
    }
    return false;
}

void CheckOutcome(const ParseOutcome& outcome, const std::vector<std::string>& arguments) {
    FUZZ_CHECK(UsageText(outcome.usageOf) != nullptr, "no usage text for a command");
    if (!outcome.ok) {
        FUZZ_CHECK(!outcome.error.empty(), "a refused command line has no error text");
        return;
    }
    const ParsedCommand& command = outcome.command;
    FUZZ_CHECK(UsageText(command.kind) != nullptr, "no usage text for a parsed command");
    const bool runs = command.kind != CommandKind::kToolHelp &&
                      command.kind != CommandKind::kVersion && !command.helpRequested;
    if (!runs) {
        return;
    }
    FUZZ_CHECK(!command.imagePath.empty(), "a command runs without an image");
    FUZZ_CHECK(CameFromArguments(command.imagePath, arguments), "an image path was made up");
    if (command.kind == CommandKind::kHide || command.kind == CommandKind::kSeal) {
        FUZZ_CHECK(!command.outPath.empty(), "hide runs without an output file");
        FUZZ_CHECK(command.hasMessage != command.hasMessageFile,
                   "hide runs without exactly one message source");
        FUZZ_CHECK(!command.hasMessage || CameFromArguments(command.message, arguments),
                   "a message was made up");
        FUZZ_CHECK(!(command.hasMessageFile && command.hasPasswordFile &&
                     command.messageFile == kStdinName && command.passwordFile == kStdinName),
                   "standard input serves both the message and the password");
    } else {
        FUZZ_CHECK(!command.hasMessage && !command.hasMessageFile && command.outPath.empty(),
                   "a hide option reached another command");
    }
    if (command.kind == CommandKind::kInfo) {
        FUZZ_CHECK(!command.hasPasswordFile, "info took a password file");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> arguments;
    size_t start = 0;
    for (size_t i = 0; i <= size && arguments.size() < kMaxArguments; ++i) {
        if (i == size || data[i] == 0) {
            arguments.emplace_back(reinterpret_cast<const char*>(data) + start, i - start);
            start = i + 1;
        }
    }

    // As main() gets them: the program name first and a null pointer after
    // the last argument.
    std::vector<std::unique_ptr<char[]>> blocks;
    std::vector<const char*> argv;
    const std::string program = "morvane-cli";
    for (size_t i = 0; i <= arguments.size(); ++i) {
        const std::string& text = i == 0 ? program : arguments[i - 1];
        blocks.emplace_back(new char[text.size() + 1]);
        std::memcpy(blocks.back().get(), text.c_str(), text.size() + 1);
        argv.push_back(blocks.back().get());
    }
    argv.push_back(nullptr);
    const fuzz::ExactBuffer argvBlock(reinterpret_cast<const uint8_t*>(argv.data()),
                                      argv.size() * sizeof(const char*));

    const ParseOutcome outcome = ParseCommandLine(
        int(argv.size() - 1), reinterpret_cast<const char* const*>(argvBlock.data()));
    CheckOutcome(outcome, arguments);
    return 0;
}
