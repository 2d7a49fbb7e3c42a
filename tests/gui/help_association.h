// The test prefix's viewer for .chm files, replaced for one case by the help
// recorder (help_recorder.cpp): while a HelpRecorder lives, every "open"
// request the shell gets for a .chm file appends the file's path to a log of
// the case instead of starting a viewer. The old association comes back when
// the object goes away.
#pragma once

#include <string>
#include <vector>

namespace morvane {

class HelpRecorder {
public:
    // Associates .chm files with the recorder beside the driver, logging to
    // <logFolder>\help-requests.log. Registered() tells whether it worked.
    explicit HelpRecorder(const std::string& logFolder);
    ~HelpRecorder();
    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;

    bool Registered() const { return registered_; }
    const std::string& Problem() const { return problem_; }

    // The requests recorded so far, oldest first: the path each one named.
    std::vector<std::string> Requests() const;

private:
    void Restore();

    std::string log_;
    std::string problem_;
    bool registered_ = false;
    bool hadOldValue_ = false;
    std::string oldValue_;  // the old default value of HKCR\.chm
};

}  // namespace morvane
