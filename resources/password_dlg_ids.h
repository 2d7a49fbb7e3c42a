// Identifiers of the password dialog (template 129), shared by its resource
// script, the dialog class and the end-to-end tests.
#pragma once

#define IDD_PASSWORD 129

#define IDC_PW_CONFIRM 1013         // confirm box (new-password mode only)
#define IDC_PW_PASSWORD 1014        // password box
#define IDC_PW_CONFIRM_LABEL 1015   // "Confirm Pw :"
#define IDC_PW_PASSWORD_LABEL 1016  // "Password :"
#define IDC_PW_CANCEL 1025          // Cancel: reaches OnCancel through the message map
