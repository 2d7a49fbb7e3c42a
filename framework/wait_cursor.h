// CWaitCursor: the wait cursor for as long as the object lives, around work
// that keeps the window from answering (reading or writing a large file,
// filling the message box). A dialog or message box opened meanwhile sets
// the arrow again as soon as the mouse moves over it; Restore brings the
// wait cursor back for the work that follows it.
#pragma once

#include <windows.h>

class CWaitCursor {
public:
    CWaitCursor() : m_previous(::SetCursor(WaitCursor())) {}
    ~CWaitCursor() { ::SetCursor(m_previous); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    void Restore() { ::SetCursor(WaitCursor()); }

private:
    // IDC_WAIT (32514), spelt so that it does not depend on UNICODE.
    static HCURSOR WaitCursor() { return ::LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)); }

    HCURSOR m_previous;
};
