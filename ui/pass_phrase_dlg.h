// CPassPhraseDlg: asks for the pass phrase of a sealed message (template 130).
//
//   new pass phrase  typed twice, 10 to 1024 bytes in UTF-8, both equal, with
//                    a strength hint under the boxes; on OK m_passPhrase
//                    holds it.
//   open             one box; OK hands the pass phrase to `m_tryOpen`, and
//                    the dialog closes only when that accepts it. Otherwise
//                    it says "No sealed message opens with this pass phrase."
//                    and stays open for another try.
//
// The boxes are read as UTF-16 and kept in UTF-8, so that a pass phrase in
// any script means the same bytes everywhere.
#pragma once

#include <functional>
#include <string>

#include "framework.h"

extern const char kMsgNothingOpens[];  // "No sealed message opens with this pass phrase."

class CPassPhraseDlg : public CDialog {
public:
    explicit CPassPhraseDlg(bool newPassPhrase, CWnd* parent = nullptr);
    ~CPassPhraseDlg() override;

    // Open mode: true when the pass phrase opens the message.
    std::function<bool(const std::string&)> m_tryOpen;
    std::string m_passPhrase;  // UTF-8; on OK in new mode

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPhraseChanged();

    DECLARE_MESSAGE_MAP()

private:
    std::string BoxText(int id) const;
    bool m_new;
};

// Overwrites a string that held a secret before it is released.
void WipeText(std::string& text);
