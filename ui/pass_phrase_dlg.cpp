#include "pass_phrase_dlg.h"

#include "code_page_text.h"
#include "pass_phrase_dlg_ids.h"
#include "pass_phrase_hint.h"
#include "pass_phrase_rules.h"
#include "utf8_text.h"

const char kMsgNothingOpens[] = "No sealed message opens with this pass phrase.";

CPassPhraseDlg::CPassPhraseDlg(bool newPassPhrase, CWnd* parent)
    : CDialog(IDD_PASS_PHRASE, parent), m_new(newPassPhrase) {}

CPassPhraseDlg::~CPassPhraseDlg() { WipeText(m_passPhrase); }

BEGIN_MESSAGE_MAP(CPassPhraseDlg, CDialog)
ON_EN_CHANGE(IDC_PP_PHRASE, OnPhraseChanged)
END_MESSAGE_MAP()

BOOL CPassPhraseDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Opening asks once: the confirmation row and the hint stay blank.
    const int newOnly = m_new ? SW_SHOW : SW_HIDE;
    GetDlgItem(IDC_PP_CONFIRM).ShowWindow(newOnly);
    GetDlgItem(IDC_PP_CONFIRM_LABEL).ShowWindow(newOnly);
    GetDlgItem(IDC_PP_HINT).ShowWindow(newOnly);
    OnPhraseChanged();
    GetDlgItem(IDC_PP_PHRASE).SetFocus();
    return FALSE;  // the caret stays in the pass-phrase box
}

std::string CPassPhraseDlg::BoxText(int id) const {
    return Utf8FromUtf16(WindowTextUtf16(GetDlgItem(id).m_hWnd));
}

void CPassPhraseDlg::OnPhraseChanged() {
    if (!m_new) return;
    std::string phrase = BoxText(IDC_PP_PHRASE);
    GetDlgItem(IDC_PP_HINT).SetWindowText(PassPhraseHint(phrase));
    WipeText(phrase);
}

// OK, or Enter in a box (OK is the default button).
void CPassPhraseDlg::OnOK() {
    std::string phrase = BoxText(IDC_PP_PHRASE);
    if (m_new) {
        std::string confirm = BoxText(IDC_PP_CONFIRM);
        const char* problem = CheckNewPassPhrase(phrase, confirm);
        WipeText(confirm);
        if (problem) {
            WipeText(phrase);
            AfxMessageBox(problem, MB_OK, 0);
            return;  // both boxes keep what was typed
        }
        m_passPhrase = std::move(phrase);
        CDialog::EndDialog(IDOK);
        return;
    }
    const bool opened = m_tryOpen && m_tryOpen(phrase);
    WipeText(phrase);
    if (opened) {
        CDialog::EndDialog(IDOK);
        return;
    }
    AfxMessageBox(kMsgNothingOpens, MB_OK, 0);
    GetDlgItem(IDC_PP_PHRASE).SetWindowText("");
    GetDlgItem(IDC_PP_PHRASE).SetFocus();
}

void WipeText(std::string& text) {
    volatile char* bytes = text.empty() ? nullptr : &text[0];
    for (size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
    text.clear();
}
