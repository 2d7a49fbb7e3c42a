// What the Windows parts of file_io.h and file_replacement.h share.
#pragma once

#include <string>

// "WHAT: the system's text for `code`", without its trailing full stop.
std::string WindowsError(const char* what, unsigned long code);
