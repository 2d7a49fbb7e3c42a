// CMorvaneDlg: the main window (template 102). It owns the image buffer, the
// paths and the message text, shows one of its two pages at a time (the
// image page and the text page), and runs the commands behind its buttons.
#pragma once

#include "framework.h"
#include "splash.h"

struct ISkinControl;

class CMorvaneDlg : public CDialog {
public:
    explicit CMorvaneDlg(CWnd* parent = nullptr);
    ~CMorvaneDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Message handlers (morvane_dlg.cpp).
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnImagePage();
    void OnTextPage();
    void OnAbout();
    BOOL OnHelpInfo(HELPINFO* helpInfo);
    void OnHelpButton();

    // The commands (morvane_dlg_commands.cpp).
    void OnLoadText();
    void OnHide();
    void OnReveal();
    void OnOpenImage();
    // Sealed messages (sealed_commands.cpp).
    void OnSeal();
    void OnUnseal();

    int m_nImageLength;      // bytes in the image buffer; 0 while it is empty
    BYTE* m_pImageBuffer;    // the whole image file (new BYTE[]), or null
    CString m_strSavePath;   // the file Hide saved to last
    CString m_strImagePath;  // the image chosen last; also proposed by the file dialogs
    ISkinControl* m_pSkin;   // the skin control's interface; released on destruction
    CStatic m_picture;       // control 1000
    CString m_strMessage;    // the text of control 1003
    CSplash m_splash;        // control 1020
    HICON m_hIcon;           // icon 128

    DECLARE_MESSAGE_MAP()

private:
    void AddAboutItemToSystemMenu();
    void StartSplash();
    bool LoadAndApplySkin();
    void AttachSkinElements();
    void RunAboutBox();
    void OpenHelpFile();
    void MakePageDefault(int id);
    void ShowControl(int id, BOOL show) { GetDlgItem(id).ShowWindow(show ? SW_SHOW : SW_HIDE); }
};
