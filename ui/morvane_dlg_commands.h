// What the main window's start-up needs from its commands.
#pragma once

#include "framework.h"

// The message box (control 1003 of `dialog`) takes a text of any length: a
// multi-line edit box otherwise stops typing and pasting at about 30,000
// characters, and a message would be cut short without a word. Called once
// from the main window's OnInitDialog.
void RemoveMessageBoxTextLimit(CWnd& dialog);
