// The controls the framework tests host: one that records every IDispatch
// call it receives, and one whose creation always fails. The test program
// hands their table to AfxEnableControlContainer as the application hands
// its own.
#pragma once

#include <windows.h>
// (needs windows.h first)
#include <ole2.h>

#include <string>
#include <vector>

#include "control_container.h"

struct RecordedArgument {
    VARTYPE type;
    std::wstring text;  // VT_BSTR
    LONG number;        // VT_I4
};

struct RecordedCall {
    DISPID dispid;
    WORD flags;
    bool wantsResult;
    std::vector<RecordedArgument> arguments;  // in call order (first argument first)
};

// The recording control and the failing one, in the container's table form.
extern const ControlClass kTestControlClasses[];

// Calls received by recording controls, oldest first.
extern std::vector<RecordedCall> g_recordedCalls;
// Recording controls alive now; 0 once every host has released its object.
extern int g_liveControls;
// The window each recording control was created for, last one created.
extern HWND g_lastHost;
