#include "morvane_dlg.h"

#include <shellapi.h>

#include "about_dlg.h"
#include "icon_position.h"
#include "morvane_app.h"
#include "morvane_dlg_commands.h"
#include "resource_ids.h"
#include "skin_control.h"

CMorvaneDlg::CMorvaneDlg(CWnd* parent)
    : CDialog(IDD_MORVANE_DIALOG, parent),
      m_nImageLength(0),
      m_pImageBuffer(nullptr),
      m_pSkin(nullptr),
      m_strMessage(""),
      m_hIcon(::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME))) {}

CMorvaneDlg::~CMorvaneDlg() {
    if (m_pSkin) m_pSkin->Release();
    delete[] m_pImageBuffer;
}

void CMorvaneDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PICTURE, m_picture);
    DDX_Text(pDX, IDC_MESSAGE, m_strMessage);
    DDX_Control(pDX, IDC_SPLASH, m_splash);
}

BEGIN_MESSAGE_MAP(CMorvaneDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_LOAD_TEXT, OnLoadText)
ON_BN_CLICKED(IDC_HIDE, OnHide)
ON_BN_CLICKED(IDC_REVEAL, OnReveal)
ON_BN_CLICKED(IDC_OPEN_IMAGE, OnOpenImage)
ON_BN_CLICKED(IDC_IMAGE_PAGE, OnImagePage)
ON_BN_CLICKED(IDC_TEXT_PAGE, OnTextPage)
ON_BN_CLICKED(IDC_ABOUT, OnAbout)
ON_WM_HELPINFO()
ON_BN_CLICKED(IDC_HELP_BUTTON, OnHelpButton)
ON_BN_CLICKED(IDC_SEAL, OnSeal)
ON_BN_CLICKED(IDC_UNSEAL, OnUnseal)
END_MESSAGE_MAP()

BOOL CMorvaneDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    RemoveMessageBoxTextLimit(*this);

    AddAboutItemToSystemMenu();

    StartSplash();
    if (!LoadAndApplySkin()) {
        // Without its skin the window has no usable buttons: say so and close.
        MessageBox("Could not load or apply the skin.", nullptr, MB_OK);
        PostMessage(WM_CLOSE, 0, 0);
        return FALSE;
    }
    AttachSkinElements();

    GetDlgItem(IDC_IMAGE_PAGE).SetFocus();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    GetDlgItem(IDC_REVEAL).EnableWindow(FALSE);
    GetDlgItem(IDC_HIDE).EnableWindow(FALSE);
    GetDlgItem(IDC_UNSEAL).EnableWindow(FALSE);
    GetDlgItem(IDC_SEAL).EnableWindow(FALSE);
    return FALSE;  // the focus stays on the image page button
}

// The splash control reports nothing back; the skin steps follow in any case.
void CMorvaneDlg::StartSplash() {
    m_splash.SetSplashFile(theApp.m_strAppDir + "\\res\\Splash.spl");
    m_splash.SetSplashOption(0);
}

// Takes the skin control's interface from control 1019, loads the skin file
// and applies it to this window. False when any of that fails, including a
// control that is missing or does not offer the skin interface: every later
// step relies on the interface.
bool CMorvaneDlg::LoadAndApplySkin() {
    const CString skinPath = theApp.m_strAppDir + "\\res\\Morvane.skn";
    IUnknown* unknown = GetDlgItem(IDC_SKIN).GetControlUnknown();
    ISkinControl* old = m_pSkin;
    m_pSkin = nullptr;
    if (unknown) unknown->QueryInterface(IID_ISkinControl, reinterpret_cast<void**>(&m_pSkin));
    if (old) old->Release();
    if (!m_pSkin) return false;

    BSTR path = skinPath.AllocSysString();
    HRESULT loaded = m_pSkin->LoadSkin(path);
    ::SysFreeString(path);
    if (FAILED(loaded)) return false;
    return SUCCEEDED(m_pSkin->ApplySkin(m_hWnd));
}

// Binds every button to its skin element. A button the skin cannot dress
// keeps its plain look; the others are bound all the same.
void CMorvaneDlg::AttachSkinElements() {
    static const struct {
        int id;
        const wchar_t* element;
    } kElements[] = {
        {IDC_IMAGE_PAGE, L"buttontab1"},  {IDC_TEXT_PAGE, L"buttontab2"},
        {IDC_HELP_BUTTON, L"HelpButton"}, {IDC_OPEN_IMAGE, L"Button1"},
        {IDC_LOAD_TEXT, L"Button2"},      {IDC_REVEAL, L"Button3"},
        {IDC_HIDE, L"Button4"},           {IDC_ABOUT, L"Button5"},
        {IDCANCEL, L"Button6"},           {IDC_SEAL, L"Button7"},
        {IDC_UNSEAL, L"Button8"},
    };
    for (const auto& row : kElements)
        m_pSkin->AttachElement(GetDlgItem(row.id).m_hWnd, row.element);
}

void CMorvaneDlg::AddAboutItemToSystemMenu() {
    HMENU systemMenu = GetSystemMenu(FALSE);
    if (!systemMenu) return;
    CString aboutItem;
    aboutItem.LoadString(IDS_ABOUTBOX);
    if (aboutItem.IsEmpty()) return;
    ::AppendMenuA(systemMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutItem);
}

// The OK command (Enter on a button without a handler of its own) never ends
// the main window.
void CMorvaneDlg::OnOK() {}

void CMorvaneDlg::OnSysCommand(UINT id, LPARAM /*lParam*/) {
    // The low four bits of a system command are the platform's own.
    if ((id & 0xFFF0) == IDM_ABOUTBOX)
        RunAboutBox();
    else
        Default();
}

void CMorvaneDlg::OnPaint() {
    if (!IsIconic()) {
        Default();
        return;
    }
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(&client);
    IconPosition at =
        MinimizedIconPosition(client.right - client.left, client.bottom - client.top,
                              ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
    ::DrawIcon(dc, at.x, at.y, m_hIcon);
    ::EndPaint(m_hWnd, &paint);
}

HCURSOR CMorvaneDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CMorvaneDlg::OnImagePage() {
    if (m_picture.GetBitmap()) ShowControl(IDC_PICTURE, TRUE);
    ShowControl(IDC_MESSAGE, FALSE);
    ShowControl(IDC_OPEN_IMAGE, TRUE);
    ShowControl(IDC_REVEAL, TRUE);
    ShowControl(IDC_LOAD_TEXT, FALSE);
    ShowControl(IDC_HIDE, FALSE);
    ShowControl(IDC_UNSEAL, TRUE);
    ShowControl(IDC_SEAL, FALSE);
    MakePageDefault(IDC_OPEN_IMAGE);
}

void CMorvaneDlg::OnTextPage() {
    ShowControl(IDC_PICTURE, FALSE);
    ShowControl(IDC_MESSAGE, TRUE);
    ShowControl(IDC_OPEN_IMAGE, FALSE);
    ShowControl(IDC_REVEAL, FALSE);
    ShowControl(IDC_LOAD_TEXT, TRUE);
    ShowControl(IDC_HIDE, TRUE);
    ShowControl(IDC_UNSEAL, FALSE);
    ShowControl(IDC_SEAL, TRUE);
    MakePageDefault(IDC_LOAD_TEXT);
}

// Enter, wherever the focus is on a control that does not take it itself,
// presses the first button of the page on show, never a hidden one. (Hide is
// not the text page's default: Enter in the message box starts a new line.)
// A push button that has the focus, such as the page button just pressed,
// stays the one Enter presses while it keeps the focus, as the dialog
// manager has it.
void CMorvaneDlg::MakePageDefault(int id) {
    HWND focus = ::GetFocus();
    const bool focusIsDefault = focus && ::IsChild(m_hWnd, focus) &&
                                (::SendMessageA(focus, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON);
    SetDefID(static_cast<UINT>(id));
    if (focusIsDefault && focus != GetDlgItem(id).m_hWnd)
        ::SendMessageA(focus, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void CMorvaneDlg::OnAbout() { RunAboutBox(); }

void CMorvaneDlg::RunAboutBox() {
    CAboutDlg about;
    about.DoModal();
}

BOOL CMorvaneDlg::OnHelpInfo(HELPINFO* /*helpInfo*/) {
    OpenHelpFile();
    return FALSE;
}

void CMorvaneDlg::OnHelpButton() { OpenHelpFile(); }

void CMorvaneDlg::OpenHelpFile() {
    CString path = theApp.m_strAppDir + "\\res\\Help.chm";
    // Whatever viewer the shell associates with .chm files shows it; a missing
    // file or viewer is not reported.
    ::ShellExecuteA(nullptr, "open", path, nullptr, nullptr, SW_SHOWNORMAL);
}
