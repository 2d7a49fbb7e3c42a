// Identifiers of the pass-phrase dialog (template 130) of sealed messages,
// shared by its resource script, the dialog class and the end-to-end tests.
#pragma once

#define IDD_PASS_PHRASE 130

#define IDC_PP_PHRASE 1030         // pass-phrase box
#define IDC_PP_CONFIRM 1031        // confirmation box (new pass phrase only)
#define IDC_PP_PHRASE_LABEL 1032   // "Pass phrase:"
#define IDC_PP_CONFIRM_LABEL 1033  // "Confirm:"
#define IDC_PP_HINT 1034           // the strength hint (new pass phrase only)
