// Resource and control identifiers of Morvane.exe, shared by the resource
// script and the code. Plain numbers: they are part of what end-to-end tests
// and the skin rely on.
#pragma once

// Dialog templates.
#define IDD_ABOUTBOX 100
#define IDD_MORVANE_DIALOG 102

// Icon and strings.
#define IDR_MAINFRAME 128
#define IDS_ABOUTBOX 101

// Command of the About item in the main window's system menu.
#define IDM_ABOUTBOX 0x0010

// Controls of the main window (template 102).
#define IDC_PICTURE 1000
#define IDC_MESSAGE 1003
#define IDC_OPEN_IMAGE 1005
#define IDC_LOAD_TEXT 1010
#define IDC_HIDE 1011
#define IDC_REVEAL 1012
#define IDC_SKIN 1019
#define IDC_SPLASH 1020
#define IDC_IMAGE_PAGE 1021
#define IDC_TEXT_PAGE 1022
#define IDC_ABOUT 1023
#define IDC_HELP_BUTTON 1024
// Sealed messages: Seal on the text page, Unseal on the image page, below About.
#define IDC_SEAL 1026
#define IDC_UNSEAL 1027

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
