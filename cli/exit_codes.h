// The exit statuses of morvane-cli. Scripts rely on these numbers; never
// renumber them.
#pragma once

enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 1,            // bad arguments, empty message, no terminal to ask
    kExitFileError = 2,        // a file cannot be read or written, or is too large
    kExitNoMessage = 3,        // the image holds no hidden message
    kExitWrongPassword = 4,    // the password does not open the image
    kExitImageTooSmall = 5,    // the message does not fit into the image
    kExitPasswordRefused = 6,  // a new password is too short, too long or not confirmed
    kExitWouldDamage = 7,      // hiding would damage the picture, or it cannot carry a sealed message
};
