#include "dressed_window.h"

#include <gtest/gtest.h>

#include "app_dir.h"
#include "com_calls.h"
#include "hosted_controls.h"

namespace {

// Posted to the window from OnInitDialog: the body then runs after whatever
// the controls posted while the window was being dressed.
constexpr int kRunBodyCommand = 0x7F00;

// Generous: the cases may run under an emulator on a busy machine.
constexpr UINT kWatchdogMilliseconds = 300000;
constexpr INT_PTR kBodyTimedOut = 999;

void CALLBACK Watchdog(HWND hwnd, UINT, UINT_PTR, DWORD) { ::EndDialog(hwnd, kBodyTimedOut); }

}  // namespace

const ElementBinding kBindings[11] = {
    {IDC_IMAGE_PAGE, L"buttontab1", "&Image"}, {IDC_TEXT_PAGE, L"buttontab2", "&Text"},
    {IDC_HELP_BUTTON, L"HelpButton", "?"},     {IDC_OPEN_IMAGE, L"Button1", "&Open image"},
    {IDC_LOAD_TEXT, L"Button2", "&Load text"}, {IDC_REVEAL, L"Button3", "&Reveal"},
    {IDC_HIDE, L"Button4", "&Hide"},           {IDC_ABOUT, L"Button5", "&About"},
    {IDCANCEL, L"Button6", "&Close"},          {IDC_SEAL, L"Button7", "&Seal"},
    {IDC_UNSEAL, L"Button8", "&Unseal"},
};

std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    return AppDirFromModulePath(path);
}

BEGIN_MESSAGE_MAP(DressedWindow, CDialog)
ON_COMMAND(kRunBodyCommand, RunBody)
ON_BN_CLICKED(IDC_OPEN_IMAGE, OnOpenImage)
ON_BN_CLICKED(IDC_REVEAL, OnReveal)
ON_BN_CLICKED(IDC_IMAGE_PAGE, OnImagePage)
ON_BN_CLICKED(IDC_TEXT_PAGE, OnTextPage)
ON_BN_CLICKED(IDC_ABOUT, OnAbout)
END_MESSAGE_MAP()

DressedWindow::DressedWindow() : CDialog(IDD_MORVANE_DIALOG) {}

// After the window, as the main window's destructor releases its skin.
DressedWindow::~DressedWindow() {
    if (m_skin) m_skin->Release();
}

int DressedWindow::Clicks(int id) const {
    auto found = m_clicks.find(id);
    return found == m_clicks.end() ? 0 : found->second;
}

void DressedWindow::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPLASH, m_splash);
}

BOOL DressedWindow::OnInitDialog() {
    CDialog::OnInitDialog();
    ::SetTimer(m_hWnd, 1, kWatchdogMilliseconds, Watchdog);
    const std::string res = ProgramFolder() + "\\res\\";
    m_splash.SetSplashFile((res + "Splash.spl").c_str());
    m_splash.SetSplashOption(0);

    if (IUnknown* unknown = GetDlgItem(IDC_SKIN).GetControlUnknown())
        unknown->QueryInterface(IID_ISkinControl, reinterpret_cast<void**>(&m_skin));
    dressed = m_skin && SUCCEEDED(CallLoadSkin(m_skin, res + "Morvane.skn")) &&
              SUCCEEDED(CallApplySkin(m_skin, m_hWnd));
    if (dressed) {
        for (const ElementBinding& binding : kBindings)
            CallAttachElement(m_skin, Item(binding.id), binding.element);
    }
    GetDlgItem(IDC_IMAGE_PAGE).SetFocus();
    GetDlgItem(IDC_REVEAL).EnableWindow(FALSE);
    GetDlgItem(IDC_HIDE).EnableWindow(FALSE);
    GetDlgItem(IDC_UNSEAL).EnableWindow(FALSE);
    GetDlgItem(IDC_SEAL).EnableWindow(FALSE);
    PostMessage(WM_COMMAND, kRunBodyCommand);
    return FALSE;  // the focus stays on the image page button
}

void DressedWindow::RunBody() {
    if (dressed && body) body(*this);
    EndDialog(0);
}

void DressedWindow::OnCancel() { ++m_clicks[IDCANCEL]; }

void RunInDressedWindow(const std::function<void(DressedWindow&)>& body) {
    ASSERT_TRUE(AfxEnableControlContainer(kHostedControls));
    DressedWindow window;
    window.body = body;
    const INT_PTR result = window.DoModal();
    EXPECT_NE(result, -1) << "dialog 102 could not be built with its two controls";
    EXPECT_NE(result, kBodyTimedOut) << "the case did not end in time";
    EXPECT_TRUE(window.dressed) << "the skin could not be loaded or applied";
}
