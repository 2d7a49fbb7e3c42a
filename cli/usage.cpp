#include "usage.h"

namespace {

const char kToolUsage[] =
    "Usage: morvane-cli COMMAND [OPTIONS]\n"
    "\n"
    "Hides a text message inside a bitmap (.bmp) file under a password, and\n"
    "reads it back. Only the least significant bit of some bytes changes; the\n"
    "first 68 bytes (a plain bitmap's headers) are never touched.\n"
    "\n"
    "Two formats: hide and reveal write and read the classic one, which\n"
    "Morvane.exe reads too and which anyone with this program can read; seal\n"
    "and unseal the sealed one, encrypted under the whole pass phrase and\n"
    "spread over the picture.\n"
    "\n"
    "Commands:\n"
    "  hide    hide a message in an image and write the result to a new file\n"
    "  reveal  print the message hidden in an image\n"
    "  seal    seal a message into a picture under a pass phrase\n"
    "  unseal  print the message sealed into a picture\n"
    "  info    show an image's size and format, whether it holds a message, how\n"
    "          long a message fits into it, and what hiding would do to it\n"
    "\n"
    "Options:\n"
    "  -h, --help  show this help; 'morvane-cli COMMAND --help' shows the help of\n"
    "              a command\n"
    "  --version   show the version\n"
    "\n"
    "Exit status:\n"
    "  0  success\n"
    "  1  usage error\n"
    "  2  a file cannot be read or written, or is refused (not a regular file,\n"
    "     2 GiB or larger, an output file you may not write)\n"
    "  3  the image holds no hidden message\n"
    "  4  wrong password\n"
    "  5  the image is too small for the message\n"
    "  6  password refused (too short, too long, or not confirmed)\n"
    "  7  hiding would damage the picture, or it cannot carry a sealed message\n"
    "     (nothing written)\n";

const char kHideUsage[] =
    "Usage: morvane-cli hide --image IN --out OUT (--message TEXT | --message-file FILE)\n"
    "                        [--password-file FILE] [--plain-header | --force]\n"
    "\n"
    "Hides a message in the image IN under a new password and writes the result\n"
    "to OUT. OUT may be IN itself; it is replaced whole or not at all. OUT must be\n"
    "a new file or a regular file that you may write (a link to one replaces the\n"
    "file it leads to); anything else is refused before the password prompt.\n"
    "\n"
    "Options:\n"
    "  --image IN            the image to hide the message in\n"
    "  --out OUT             the file to write (replaced if it exists)\n"
    "  --message TEXT        the message, byte for byte\n"
    "  --message-file FILE   read the message from FILE, up to its first zero byte\n"
    "                        and no further than the image holds ('-' reads\n"
    "                        standard input); a file that starts with a UTF-16\n"
    "                        byte-order mark is converted to this system's text\n"
    "                        first\n"
    "  --password-file FILE  take the password from the first line of FILE\n"
    "                        ('-' reads standard input); without it the password\n"
    "                        is asked for twice on the terminal (Ctrl-D gives up)\n"
    "  --plain-header        for a bitmap whose long header hiding would change:\n"
    "                        write OUT as a copy with a plain 40-byte header and the\n"
    "                        same pixels, and hide the message in that\n"
    "  --force               hide even where it damages the picture (a long header,\n"
    "                        palette pixels, compressed pixels, another format)\n"
    "  -h, --help            show this help\n"
    "\n"
    "Hiding changes the lowest bit of bytes 68 on. Where that would damage the\n"
    "picture, hide writes nothing and exits with 7. The password must be 8 to 16\n"
    "bytes long; only its first 8 bytes are checked when the message is revealed.\n"
    "Trailing blanks and line breaks of the message do not come back.\n"
    "'morvane-cli info' tells how long a message fits and what hiding would do.\n";

const char kRevealUsage[] =
    "Usage: morvane-cli reveal --image IN [--password-file FILE]\n"
    "\n"
    "Prints the message hidden in the image IN on standard output, followed by\n"
    "one line break, and nothing else.\n"
    "\n"
    "Options:\n"
    "  --image IN            the image that holds the message\n"
    "  --password-file FILE  take the password from the first line of FILE\n"
    "                        ('-' reads standard input); without it the password\n"
    "                        is asked for on the terminal (up to 3 tries; Ctrl-D\n"
    "                        gives up)\n"
    "  -h, --help            show this help\n"
    "\n"
    "Exits with 3 when the image holds no hidden message and 4 when the password\n"
    "is wrong.\n";

const char kSealUsage[] =
    "Usage: morvane-cli seal --image IN --out OUT (--message TEXT | --message-file FILE)\n"
    "                        [--password-file FILE]\n"
    "\n"
    "Seals a message into the picture IN under a new pass phrase and writes the\n"
    "result to OUT. OUT may be IN itself; it is replaced whole or not at all.\n"
    "The message is encrypted (AES-256-GCM) under a key derived from the whole\n"
    "pass phrase and spread over pixel samples chosen by that key, each changed\n"
    "by at most 1. IN must be an 8-bit PNG (greyscale or RGB, alpha or not) or\n"
    "an uncompressed 24- or 32-bit bitmap, and OUT is written in IN's format: an\n"
    "OUT ending in .bmp for a PNG, or in .png for a bitmap, is refused (status 1).\n"
    "A PNG is written again without interlacing; alpha never changes, its text\n"
    "and colour chunks are kept, and every other ancillary chunk is dropped.\n"
    "\n"
    "Options:\n"
    "  --image IN            the picture to seal the message into\n"
    "  --out OUT             the file to write (replaced if it exists)\n"
    "  --message TEXT        the message, byte for byte\n"
    "  --message-file FILE   read the message from FILE, up to its first zero byte\n"
    "                        ('-' reads standard input)\n"
    "  --password-file FILE  take the pass phrase from the first line of FILE\n"
    "                        ('-' reads standard input); without it the pass\n"
    "                        phrase is asked for twice on the terminal\n"
    "  -h, --help            show this help\n"
    "\n"
    "The pass phrase must be 10 to 1024 bytes long, and every byte of it counts.\n"
    "The message comes back exactly, blanks and line breaks included.\n"
    "'morvane-cli info' tells how long a message fits.\n";

const char kUnsealUsage[] =
    "Usage: morvane-cli unseal --image IN [--password-file FILE]\n"
    "\n"
    "Prints the message sealed into the picture IN on standard output, followed\n"
    "by one line break, and nothing else.\n"
    "\n"
    "Options:\n"
    "  --image IN            the picture that holds the sealed message\n"
    "  --password-file FILE  take the pass phrase from the first line of FILE\n"
    "                        ('-' reads standard input); without it the pass\n"
    "                        phrase is asked for on the terminal (up to 3 tries)\n"
    "  -h, --help            show this help\n"
    "\n"
    "Exits with 3 when no sealed message opens with the pass phrase: a picture\n"
    "without one and a wrong pass phrase cannot be told apart.\n";

const char kInfoUsage[] =
    "Usage: morvane-cli info --image IN\n"
    "\n"
    "Shows the size of the image IN, its format (for a Windows bitmap: its header,\n"
    "pixels and rows; for a PNG: its size, colours and interlacing), whether it holds a hidden "
    "message, its capacity (the\n"
    "longest message, in bytes, that hiding can fit into it), and what hiding a\n"
    "message that long would do to the picture.\n"
    "For sealed messages it shows the longest one and the longest for low\n"
    "detectability; whether a sealed message is there cannot be told without\n"
    "its pass phrase. No password is needed and the hidden message is not shown.\n"
    "\n"
    "Options:\n"
    "  --image IN  the image to look at\n"
    "  -h, --help  show this help\n";

}  // namespace

const char* UsageText(CommandKind kind) {
    switch (kind) {
        case CommandKind::kHide:
            return kHideUsage;
        case CommandKind::kReveal:
            return kRevealUsage;
        case CommandKind::kInfo:
            return kInfoUsage;
        case CommandKind::kSeal:
            return kSealUsage;
        case CommandKind::kUnseal:
            return kUnsealUsage;
        case CommandKind::kToolHelp:
        case CommandKind::kVersion:
            break;
    }
    return kToolUsage;
}

std::string UsageHint(CommandKind kind) {
    switch (kind) {
        case CommandKind::kHide:
            return "Try 'morvane-cli hide --help' for more information.";
        case CommandKind::kReveal:
            return "Try 'morvane-cli reveal --help' for more information.";
        case CommandKind::kInfo:
            return "Try 'morvane-cli info --help' for more information.";
        case CommandKind::kSeal:
            return "Try 'morvane-cli seal --help' for more information.";
        case CommandKind::kUnseal:
            return "Try 'morvane-cli unseal --help' for more information.";
        case CommandKind::kToolHelp:
        case CommandKind::kVersion:
            break;
    }
    return "Try 'morvane-cli --help' for more information.";
}

const char* VersionText() { return "morvane-cli " MORVANE_VERSION "\n"; }
