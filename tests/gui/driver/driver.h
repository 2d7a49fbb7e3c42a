// Everything a case of the end-to-end driver uses, in one include.
#pragma once

#include "app.h"
#include "controls.h"
#include "crash_watch.h"
#include "dialogs.h"
#include "drive_mapping.h"
#include "files.h"
#include "input.h"
#include "run_paths.h"
#include "screenshot.h"
#include "test_data.h"
#include "test_registry.h"
#include "wait.h"
#include "window_query.h"
