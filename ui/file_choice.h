// Choosing a file in a file dialog, for the commands: a path the 8-bit file
// calls cannot open (too long, or with characters outside the code page) is
// refused with a message instead of being passed over in silence.
#pragma once

#include "framework.h"

extern const char kMsgPathTooLong[];
extern const char kMsgNameNotUsable[];  // "%s": the chosen path, as typed

// Runs `dialog`. True when the user chose a file whose full path
// dialog.GetPathName() gives exactly; false after Cancel and after the
// message that says why the path cannot be used.
bool ChooseFile(CFileDialog& dialog);
