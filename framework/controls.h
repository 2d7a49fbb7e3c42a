// Wrappers of the standard controls the dialogs use; like CWnd they hold a
// handle and own nothing.
#pragma once

#include <windows.h>

#include "wnd.h"

class CStatic : public CWnd {
public:
    // Sets the bitmap of an SS_BITMAP static (which then sizes itself to it);
    // returns the previous bitmap, which the caller now owns.
    HBITMAP SetBitmap(HBITMAP bitmap) {
        return reinterpret_cast<HBITMAP>(
            SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
    HBITMAP GetBitmap() const {
        return reinterpret_cast<HBITMAP>(::SendMessageA(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
    }
};

class CButton : public CWnd {};
