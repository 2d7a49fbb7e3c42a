// The end-to-end driver of Morvane.exe. Runs under Wine (in the same prefix
// as the program), starts the program for every case, drives its windows
// and prints each case's result and the closing "N passed, N failed" line.
//
//   morvane_gui_tests.exe [options] [WORD ...]
//     WORD              run only the cases whose name contains one of the words
//     --exe PATH        the program under test (default: Morvane.exe beside
//                       this driver, i.e. build\bin\Morvane.exe)
//     --work DIR        scratch folders of the cases (default: build\gui-work)
//     --shots DIR       screenshots (default: build\screenshots)
//     --case-limit SEC  time limit of one case (default 180)
//     --time-scale F    multiply every time limit, the case limit too, by F
//                       (default 1)
//     --list            print the case names and exit
//
// Exit status: 0 when every case that ran passed, 1 otherwise (also when the
// words matched no case).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "driver/driver.h"

namespace {

std::string DriverFolder() {
    char path[MAX_PATH * 2] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    return gui::FolderOf(path);
}

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "%s\nusage: morvane_gui_tests [--exe PATH] [--work DIR] [--shots DIR] "
                 "[--case-limit SEC] [--time-scale F] [--list] [WORD ...]\n",
                 problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string here = DriverFolder();
    gui::Paths paths;
    paths.exe = gui::JoinPath(here, "Morvane.exe");
    paths.work = gui::FullPath(gui::JoinPath(here, "..\\gui-work"));
    paths.screenshots = gui::FullPath(gui::JoinPath(here, "..\\screenshots"));
    gui::RunOptions options;
    // The order in which a user meets things.
    options.groupOrder = {"Start-up",   "Skin",  "Splash", "Skin failure",          "Pages",
                          "Dialogs",    "About", "Help",   "Application directory", "Resources",
                          "Screenshots"};
    bool list = false;
    double timeScale = 1.0;

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                Usage((std::string(name) + " needs a value").c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--exe") {
            paths.exe = gui::FullPath(value("--exe"));
        } else if (arg == "--work") {
            paths.work = gui::FullPath(value("--work"));
        } else if (arg == "--shots") {
            paths.screenshots = gui::FullPath(value("--shots"));
        } else if (arg == "--case-limit") {
            options.caseLimitSeconds = static_cast<unsigned>(std::atoi(value("--case-limit")));
            if (options.caseLimitSeconds == 0)
                return Usage("--case-limit needs a number of seconds");
        } else if (arg == "--time-scale") {
            timeScale = std::atof(value("--time-scale"));
            if (timeScale <= 0) return Usage("--time-scale needs a positive factor");
        } else if (arg == "--list") {
            list = true;
        } else if (arg.rfind("--", 0) == 0) {
            return Usage(("unknown option " + arg).c_str());
        } else {
            options.filters.push_back(arg);
        }
    }
    paths.binFolder = gui::FolderOf(paths.exe);
    // A slower machine gets longer waits and a longer limit per case alike.
    gui::SetTimeScale(timeScale);
    options.caseLimitSeconds =
        std::max(1u, static_cast<unsigned>(options.caseLimitSeconds * timeScale));

    if (list) {
        for (const gui::TestCase& c : gui::RegisteredCases()) std::printf("%s\n", c.name.c_str());
        return 0;
    }
    if (!gui::FileExists(paths.exe)) {
        std::printf("the program under test is missing: %s\n0 passed, 1 failed\n",
                    paths.exe.c_str());
        return 1;
    }
    int selected = 0;
    for (const gui::TestCase& c : gui::RegisteredCases()) {
        if (gui::CaseSelected(c.name, options)) ++selected;
    }
    if (selected == 0) {
        std::printf("no case matches the given words\n0 passed, 1 failed\n");
        return 1;
    }
    gui::MakeFolders(paths.work);
    gui::SetRunPaths(paths);
    std::printf("Morvane end-to-end tests\n  program: %s\n  work:    %s\n  shots:   %s\n",
                paths.exe.c_str(), paths.work.c_str(), paths.screenshots.c_str());
    std::fflush(stdout);

    int failed = gui::RunCases(options);
    return failed == 0 ? 0 : 1;
}
