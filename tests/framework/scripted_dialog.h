// A test dialog whose behaviour each test scripts: OnInitDialog runs the
// test's `onInit` at its end, the push button runs `onButton`. A watchdog
// ends the dialog with kWatchdogResult if a test would otherwise wait
// forever, so a broken framework fails a test instead of hanging it.
#pragma once

#include <functional>

#include "framework.h"
#include "test_ids.h"

constexpr INT_PTR kWatchdogResult = 999;

class ScriptedDialog : public CDialog {
public:
    explicit ScriptedDialog(UINT templateId) : CDialog(templateId) {}

    std::function<void(ScriptedDialog&)> onInit;
    std::function<void(ScriptedDialog&)> onButton;

    CString m_strText;   // DDX_Text with the edit box
    CWnd m_edit;         // DDX_Control with the edit box
    CString textAtInit;  // the edit box's text when OnInitDialog began its script
    int buttonClicks = 0;
    int sysCommands = 0;
    UINT lastSysCommand = 0;
    int outOfMemoryReports = 0;  // counted instead of shown

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOutOfMemory() override { ++outOfMemoryReports; }

    void OnButton();
    void OnSysCommand(UINT id, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};

// Adds nothing: its messages reach ScriptedDialog's handlers through the
// chain of maps.
class DerivedDialog : public ScriptedDialog {
public:
    using ScriptedDialog::ScriptedDialog;

protected:
    DECLARE_MESSAGE_MAP()
};
