#include "process_registry.h"

#include <mutex>
#include <vector>

namespace gui {
namespace {

struct Tracked {
    DWORD pid;
    HANDLE handle;  // our own duplicate
};

std::mutex g_lock;
std::vector<Tracked> g_processes;

}  // namespace

void TrackProcess(HANDLE process) {
    HANDLE copy = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), process, GetCurrentProcess(), &copy, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
        return;
    }
    std::lock_guard<std::mutex> guard(g_lock);
    g_processes.push_back(Tracked{GetProcessId(process), copy});
}

void UntrackProcess(HANDLE process) {
    DWORD pid = GetProcessId(process);
    std::lock_guard<std::mutex> guard(g_lock);
    for (size_t i = 0; i < g_processes.size(); ++i) {
        if (g_processes[i].pid == pid) {
            CloseHandle(g_processes[i].handle);
            g_processes.erase(g_processes.begin() + i);
            return;
        }
    }
}

int EndLiveProcesses() {
    std::vector<Tracked> processes;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        processes.swap(g_processes);
    }
    int running = 0;
    for (const Tracked& p : processes) {
        if (WaitForSingleObject(p.handle, 0) == WAIT_TIMEOUT) {
            ++running;
            TerminateProcess(p.handle, 1);
            WaitForSingleObject(p.handle, 30000);
        }
        CloseHandle(p.handle);
    }
    return running;
}

}  // namespace gui
