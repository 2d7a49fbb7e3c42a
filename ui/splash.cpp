#include "splash.h"

#include "splash_control.h"

namespace {

const DISPID kDispidSplashFile = 22;
const DISPID kDispidSplashOption = 19;

}  // namespace

BOOL CSplash::Create(LPCSTR /*className*/, LPCSTR windowName, DWORD style, const RECT& rect,
                     CWnd* parent, UINT id, void* /*context*/) {
    return CreateControl(CLSID_STRING_SPLASH, windowName, style, rect, parent, id);
}

HRESULT CSplash::SetSplashFile(LPCSTR path) {
    static const BYTE params[] = VTS_BSTR;
    return InvokeHelper(kDispidSplashFile, DISPATCH_METHOD, VT_EMPTY, nullptr, params, path);
}

HRESULT CSplash::SetSplashOption(LONG value) {
    static const BYTE params[] = VTS_I4;
    return InvokeHelper(kDispidSplashOption, DISPATCH_METHOD, VT_EMPTY, nullptr, params, value);
}
