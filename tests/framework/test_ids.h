// Resource identifiers of the framework tests' own resources.
#pragma once

#define IDS_TEST_TEXT 200

#define IDD_TEST_PLAIN 300         // an edit box, OK, Cancel and a push button
#define IDD_TEST_HOST 301          // as IDD_TEST_PLAIN, plus a recording control
#define IDD_TEST_FAILING_HOST 302  // a control whose creation fails
#define IDD_TEST_MISSING 399       // no such template

#define IDC_TEST_EDIT 1001
#define IDC_TEST_HOSTED 1002
#define IDC_TEST_BUTTON 1003

#define TEST_CLSID_RECORDING "{7E57C0DE-0000-4000-8000-000000000001}"
#define TEST_CLSID_FAILING "{7E57C0DE-0000-4000-8000-000000000002}"
