// Drive letters for a case, the way Wine defines them: a drive is a symbolic
// link <prefix>/dosdevices/x: to a Linux folder. The driver makes and removes
// that link by running /bin/ln and /bin/rm (Wine starts Linux programs named
// by their Z:\ path), so it needs no help from the script that runs it.
#pragma once

#include <string>

namespace gui {

// The Linux path of a Windows path (Wine's own conversion); "" when unknown.
std::string UnixPath(const std::string& windowsPath);

// Starts a Linux program with arguments; false when it could not be started.
// Wine gives no process handle to wait on for a Linux program, so callers
// poll for its effect.
bool StartLinuxProgram(const std::string& program, const std::string& arguments);

class DriveMapping {
public:
    // Maps a free letter (Y down to M) to `folder`; Mapped() tells whether it worked.
    explicit DriveMapping(const std::string& folder);
    ~DriveMapping();
    DriveMapping(const DriveMapping&) = delete;
    DriveMapping& operator=(const DriveMapping&) = delete;

    bool Mapped() const { return !device_.empty(); }
    const std::string& Device() const { return device_; }  // "M:"
    const std::string& Problem() const { return problem_; }

private:
    std::string device_;
    std::string link_;  // Linux path of the dosdevices link
    std::string problem_;
};

}  // namespace gui
