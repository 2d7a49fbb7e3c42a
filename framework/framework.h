// The application framework: thin wrappers over Win32 with the names the
// user interface is written against. Include this one header.
#pragma once

#include "control_container.h"
#include "controls.h"
#include "cstring.h"
#include "data_exchange.h"
#include "dialog.h"
#include "file.h"
#include "file_dialog.h"
#include "message_map.h"
#include "wait_cursor.h"
#include "win_app.h"
#include "wnd.h"
