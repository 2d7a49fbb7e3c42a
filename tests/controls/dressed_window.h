// The main window's template (dialog 102) hosted through the framework's
// control container and dressed the way the main window dresses itself: the
// splash control is handed res\Splash.spl and shown, the skin control loads
// res\Morvane.skn and is applied to the window, and the eleven buttons get their
// elements; then the focus goes to the image-page button and Reveal, Hide,
// Unseal and Seal are disabled. The skin methods are called by their method-table positions,
// as a caller that knows only the positions calls them.
//
// A case runs inside the window's modal loop: RunInDressedWindow opens the
// window, runs `body` once it is up, and closes it again.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "framework.h"
#include "resource_ids.h"
#include "skin_control.h"
#include "splash.h"

class DressedWindow : public CDialog {
public:
    DressedWindow();
    ~DressedWindow() override;

    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    // The skin control's interface, as the window holds it (null when the
    // skin steps failed).
    ISkinControl* Skin() const { return m_skin; }
    // Clicks that reached the window's own handlers, by control id.
    int Clicks(int id) const;
    void ForgetClicks() { m_clicks.clear(); }

    std::function<void(DressedWindow&)> body;
    bool dressed = false;  // the splash and skin steps succeeded

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Esc and the close button are counted; only the case ends the window.
    void OnCancel() override;

private:
    void RunBody();
    void OnOpenImage() { ++m_clicks[IDC_OPEN_IMAGE]; }
    void OnReveal() { ++m_clicks[IDC_REVEAL]; }
    void OnImagePage() { ++m_clicks[IDC_IMAGE_PAGE]; }
    void OnTextPage() { ++m_clicks[IDC_TEXT_PAGE]; }
    void OnAbout() { ++m_clicks[IDC_ABOUT]; }

    CSplash m_splash;
    ISkinControl* m_skin = nullptr;
    std::map<int, int> m_clicks;

    DECLARE_MESSAGE_MAP()
};

// Opens dialog 102 dressed as above, runs `body` in it and closes it. Fails
// the case when the window cannot be built or dressed, or the body hangs.
void RunInDressedWindow(const std::function<void(DressedWindow&)>& body);

// The folder of the test program, where res\ lies as it lies beside Morvane.exe.
std::string ProgramFolder();

// Each skinned button, its element and the caption the skin gives it (with
// the mnemonic the skin chose), in the order the main window binds them.
struct ElementBinding {
    int id;
    const wchar_t* element;
    const char* caption;
};
extern const ElementBinding kBindings[11];
