#include "file_dialog.h"

#include <cderr.h>
#include <dlgs.h>

#include "file_filter.h"
#include "win_app.h"
#include "wnd.h"

namespace {

const wchar_t kGuardProperty[] = L"MorvaneFileDialogGuard";

std::wstring FromCodePage(const std::string& text) {
    if (text.empty()) return std::wstring();
    const int count = static_cast<int>(text.size());
    const int size = ::MultiByteToWideChar(CP_ACP, 0, text.data(), count, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) ::MultiByteToWideChar(CP_ACP, 0, text.data(), count, &wide[0], size);
    return wide;
}

// `wide` in the code page without look-alikes; `exact` tells whether every
// character had its place there.
std::string ToCodePage(const wchar_t* wide, bool& exact) {
    exact = true;
    if (!*wide) return std::string();
    const bool utf8 = ::GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL standIn = FALSE;
    BOOL* used = utf8 ? nullptr : &standIn;
    const char* defaultChar = utf8 ? nullptr : "?";
    const int size = ::WideCharToMultiByte(CP_ACP, flags, wide, -1, nullptr, 0, defaultChar, used);
    if (size <= 1) return std::string();
    std::string text(static_cast<size_t>(size), '\0');
    ::WideCharToMultiByte(CP_ACP, flags, wide, -1, &text[0], size, defaultChar, used);
    text.resize(static_cast<size_t>(size) - 1);
    exact = !standIn;
    return text;
}

// Wine's common dialogs keep the path typed, joined to the folder shown, in
// a stack buffer of MAX_PATH characters, and overrun it with a longer one.
// Windows' own return FNERR_BUFFERTOOSMALL instead; they also lose their
// modern look when a hook is given, so the guard is placed under Wine only.
bool RunsUnderWine() {
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
}

bool IsAbsolute(const std::wstring& path) {
    return (path.size() >= 2 && path[1] == L':') || (!path.empty() && path[0] == L'\\');
}

}  // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags,
                         LPCSTR filter, CWnd* parent)
    : m_ofn(), m_bOpenFileDialog(openFileDialog), m_pParentWnd(parent), m_fileName() {
    if (fileName) {
        std::wstring wide = FromCodePage(fileName);
        ::lstrcpynW(m_fileName, wide.c_str(), MAX_PATH);
    }
    if (filter) m_filter = FromCodePage(NulSeparatedFilter(filter));
    if (defaultExtension)
        m_defaultExtension = FromCodePage(DefaultExtensionWithoutDot(defaultExtension));

    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.hInstance = ::GetModuleHandleW(nullptr);
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileName;
    m_ofn.nMaxFile = MAX_PATH;
    m_ofn.lpstrDefExt = defaultExtension ? m_defaultExtension.c_str() : nullptr;
    m_ofn.Flags = flags | OFN_EXPLORER;
    if (RunsUnderWine()) {
        // The hook only places the guard on the dialog (see GuardProc).
        m_ofn.Flags |= OFN_ENABLEHOOK;
        m_ofn.lpfnHook = HookProc;
        m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
    }
}

INT_PTR CFileDialog::DoModal() {
    m_bPathTooLong = FALSE;
    m_ofn.hwndOwner = m_pParentWnd ? m_pParentWnd->m_hWnd : AfxGetSafeOwner();
    BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    if (!chosen && ::CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) m_bPathTooLong = TRUE;
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    bool exact = true;
    std::string path = ToCodePage(m_fileName, exact);
    return CString(path.c_str());
}

BOOL CFileDialog::PathFitsCodePage() const {
    bool exact = true;
    ToCodePage(m_fileName, exact);
    return exact;
}

// The explorer-style dialog calls the hook for a child dialog of its own;
// its parent is the file dialog, whose OK the guard watches.
UINT_PTR CALLBACK CFileDialog::HookProc(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_INITDIALOG) return 0;
    auto* self =
        reinterpret_cast<CFileDialog*>(reinterpret_cast<OPENFILENAMEW*>(lParam)->lCustData);
    HWND dialog = ::GetParent(hook);
    ::SetPropW(dialog, kGuardProperty, self);
    self->m_dialogProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GuardProc)));
    return 0;
}

// Stands before the dialog's own procedure: an OK (the Open or Save button,
// or Enter in the name box) with a path too long for the code page's file
// calls cancels the dialog instead.
LRESULT CALLBACK CFileDialog::GuardProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = static_cast<CFileDialog*>(::GetPropW(dialog, kGuardProperty));
    WNDPROC original = self->m_dialogProc;
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && self->TypedPathTooLong(dialog)) {
        self->m_bPathTooLong = TRUE;
        return ::CallWindowProcW(original, dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        ::RemovePropW(dialog, kGuardProperty);
    }
    return ::CallWindowProcW(original, dialog, message, wParam, lParam);
}

// The full path the dialog would build from the name box and its folder,
// with room for the default extension it may add.
bool CFileDialog::TypedPathTooLong(HWND dialog) const {
    HWND nameBox = ::GetDlgItem(dialog, cmb13);
    if (!nameBox) nameBox = ::GetDlgItem(dialog, edt1);
    if (!nameBox) return false;
    const int typedLength = ::GetWindowTextLengthW(nameBox);
    std::wstring typed(static_cast<size_t>(typedLength) + 1, L'\0');
    typed.resize(static_cast<size_t>(::GetWindowTextW(nameBox, &typed[0], typedLength + 1)));
    size_t length = typed.size();
    if (!IsAbsolute(typed)) {
        wchar_t folder[MAX_PATH * 4] = L"";
        LRESULT folderLength = ::SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH * 4,
                                              reinterpret_cast<LPARAM>(folder));
        length += folderLength > 0 ? static_cast<size_t>(folderLength) : 0;
    }
    // A name without an extension gets the default one.
    const size_t nameStart = typed.find_last_of(L"\\/");
    if (typed.find(L'.', nameStart == std::wstring::npos ? 0 : nameStart) == std::wstring::npos)
        length += 1 + m_defaultExtension.size();
    return length >= MAX_PATH;
}
