#include "skin.h"

#include "skin_control.h"

BOOL CSkin::Create(LPCSTR /*className*/, LPCSTR windowName, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id, void* /*context*/) {
    return CreateControl(CLSID_STRING_SKIN, windowName, style, rect, parent, id);
}
