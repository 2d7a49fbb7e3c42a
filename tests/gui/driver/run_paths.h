// Where this run finds the program and puts its files; set once by main()
// from the command line.
#pragma once

#include <string>

namespace gui {

struct Paths {
    std::string exe;          // Morvane.exe under test
    std::string binFolder;    // its folder, with res\ beside it
    std::string work;         // scratch folders of the cases
    std::string screenshots;  // saved screenshots (.bmp)
};

const Paths& RunPaths();
void SetRunPaths(const Paths& paths);

}  // namespace gui
