#include "help_association.h"

#include <windows.h>

#include "driver/driver.h"

namespace morvane {
namespace {

constexpr const char* kExtensionKey = ".chm";
constexpr const char* kProgId = "Morvane.TestHelpRecorder";
constexpr const char* kRecorderName = "morvane_help_recorder.exe";

std::string DriverFolder() {
    char path[MAX_PATH * 2] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    return gui::FolderOf(path);
}

// Sets the default value of HKCR\<subkey>, making the key if needed.
LONG SetDefaultValue(const std::string& subkey, const std::string& value) {
    HKEY key = nullptr;
    LONG status = RegCreateKeyExA(HKEY_CLASSES_ROOT, subkey.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                  nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS) return status;
    status = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return status;
}

// The default value of HKCR\<subkey>; false when there is none.
bool GetDefaultValue(const std::string& subkey, std::string* value) {
    char buffer[1024] = "";
    DWORD size = sizeof buffer;
    if (RegGetValueA(HKEY_CLASSES_ROOT, subkey.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, buffer,
                     &size) != ERROR_SUCCESS)
        return false;
    *value = buffer;
    return true;
}

}  // namespace

HelpRecorder::HelpRecorder(const std::string& logFolder)
    : log_(gui::JoinPath(logFolder, "help-requests.log")) {
    const std::string recorder = gui::JoinPath(DriverFolder(), kRecorderName);
    if (!gui::FileExists(recorder)) {
        problem_ = recorder + " is missing";
        return;
    }
    DeleteFileA(log_.c_str());
    hadOldValue_ = GetDefaultValue(kExtensionKey, &oldValue_);
    const std::string command = "\"" + recorder + "\" \"" + log_ + "\" \"%1\"";
    LONG status = SetDefaultValue(std::string(kProgId) + "\\shell\\open\\command", command);
    if (status == ERROR_SUCCESS) status = SetDefaultValue(kExtensionKey, kProgId);
    if (status != ERROR_SUCCESS) {
        problem_ = "cannot write the .chm association (error " + std::to_string(status) + ")";
        Restore();
        return;
    }
    registered_ = true;
}

HelpRecorder::~HelpRecorder() { Restore(); }

void HelpRecorder::Restore() {
    if (hadOldValue_) {
        SetDefaultValue(kExtensionKey, oldValue_);
    } else {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kExtensionKey, 0, KEY_SET_VALUE, &key) ==
            ERROR_SUCCESS) {
            RegDeleteValueA(key, nullptr);
            RegCloseKey(key);
        }
    }
    RegDeleteTreeA(HKEY_CLASSES_ROOT, kProgId);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, kProgId);
    registered_ = false;
}

std::vector<std::string> HelpRecorder::Requests() const {
    std::vector<std::string> requests;
    const std::string text = gui::ReadWholeFile(log_);
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        requests.push_back(text.substr(start, end - start));
    return requests;
}

}  // namespace morvane
