#include "run_paths.h"

namespace gui {
namespace {
Paths g_paths;
}

const Paths& RunPaths() { return g_paths; }
void SetRunPaths(const Paths& paths) { g_paths = paths; }

}  // namespace gui
