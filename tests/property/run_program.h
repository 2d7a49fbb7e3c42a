// Starts a program and waits for it (POSIX): its standard output is
// captured, its standard error goes to a file, standard input is empty.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    int exitStatus = -1;  // -1 when the program did not exit normally
    std::string output;
};

ProgramResult RunProgram(const std::vector<std::string>& arguments, const std::string& errorFile);
