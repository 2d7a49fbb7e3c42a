// The splash control object: a dispatch interface that loads and shows the
// splash card, and the emblem it paints in its own place in the window.
#include "splash_control.h"

#include <commctrl.h>

#include <new>
#include <string>

#include "com_object.h"
#include "dib_surface.h"
#include "file_text.h"
#include "glyphs.h"
#include "skin_theme.h"
#include "splash_popup.h"

namespace {

constexpr UINT_PTR kEmblemSubclassId = 0x4D6F5331;  // "MoS1"
constexpr DWORD kMaxSplashFileBytes = 64 * 1024;

// The emblem's colours when no splash file has been loaded.
constexpr Rgb kDefaultBase{0x1D, 0x4E, 0x7E};
constexpr Rgb kDefaultAccent{0xE3, 0xA0, 0x1C};

class CSplashControl final : public CComObjectBase<CSplashControl, IDispatch, IID_IDispatch> {
public:
    explicit CSplashControl(HWND host) : m_host(host) {
        if (m_host && !SetWindowSubclass(m_host, EmblemProc, kEmblemSubclassId,
                                         reinterpret_cast<DWORD_PTR>(this)))
            m_host = nullptr;
        if (m_host) InvalidateRect(m_host, nullptr, TRUE);
    }

    // IDispatch: the members are reached by id; there is no type library.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return DISP_E_BADINDEX;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!names || !ids) return E_POINTER;
        HRESULT result = S_OK;
        for (UINT i = 0; i < count; ++i) {
            ids[i] = DISPID_UNKNOWN;
            if (i == 0 && names[0] && lstrcmpiW(names[0], L"LoadSplash") == 0)
                ids[0] = kDispidLoadSplash;
            else if (i == 0 && names[0] && lstrcmpiW(names[0], L"ShowSplash") == 0)
                ids[0] = kDispidShowSplash;
            else
                result = DISP_E_UNKNOWNNAME;
        }
        return result;
    }
    STDMETHODIMP Invoke(DISPID member, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO*, UINT* argError) override {
        if (iid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
        if (member != kDispidLoadSplash && member != kDispidShowSplash)
            return DISP_E_MEMBERNOTFOUND;
        if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
        if (!params) return E_INVALIDARG;
        if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
        if (params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
        if (result) VariantInit(result);

        const VARIANT& argument = params->rgvarg[0];
        const VARTYPE wanted = member == kDispidLoadSplash ? VT_BSTR : VT_I4;
        if (V_VT(&argument) != wanted && V_VT(&argument) != (wanted | VT_BYREF)) {
            if (argError) *argError = 0;
            return DISP_E_TYPEMISMATCH;
        }
        const bool byRef = (V_VT(&argument) & VT_BYREF) != 0;
        if (member == kDispidLoadSplash) {
            if (byRef && !V_BSTRREF(&argument)) return E_POINTER;
            LoadSplash(byRef ? *V_BSTRREF(&argument) : V_BSTR(&argument));
            return S_OK;
        }
        if (byRef && !V_I4REF(&argument)) return E_POINTER;
        LONG displayMs = byRef ? *V_I4REF(&argument) : V_I4(&argument);
        if (displayMs < 0) return E_INVALIDARG;
        ShowSplash(displayMs);
        return S_OK;
    }

private:
    friend class CComObjectBase<CSplashControl, IDispatch, IID_IDispatch>;
    ~CSplashControl() {
        if (m_host) RemoveWindowSubclass(m_host, EmblemProc, kEmblemSubclassId);
    }

    // A file that cannot be read or is not a splash leaves the control
    // without a splash; that is not the caller's problem.
    void LoadSplash(BSTR path) {
        m_hasSplash = false;
        std::string text;
        if (FAILED(ReadSmallFile(path, kMaxSplashFileBytes, &text))) return;
        SplashParseResult parsed = ParseSplashText(text);
        if (!parsed.ok) {
            OutputDebugStringA(("Morvane splash: " + parsed.error + "\n").c_str());
            return;
        }
        m_splash = parsed.splash;
        m_hasSplash = true;
        if (m_host) InvalidateRect(m_host, nullptr, FALSE);
    }

    void ShowSplash(LONG displayMs) {
        if (!m_hasSplash) return;
        if (IsSplashPopup(m_popup)) DestroyWindow(m_popup);
        int duration = displayMs == 0 ? m_splash.durationMs
                                      : static_cast<int>(displayMs > kSplashMaxDurationMs
                                                             ? kSplashMaxDurationMs
                                                             : displayMs);
        HWND owner = m_host ? GetAncestor(m_host, GA_ROOT) : nullptr;
        m_popup = ShowSplashPopup(owner, m_splash, duration);
    }

    void PaintEmblem(HWND host) {
        PAINTSTRUCT paint;
        HDC target = BeginPaint(host, &paint);
        RECT client;
        GetClientRect(host, &client);
        DibSurface surface(target, client.right, client.bottom);
        if (surface.Ok()) {
            PaintParentBackground(host, surface.Dc());
            Canvas canvas = surface.MakeCanvas();
            const float side = static_cast<float>(
                (client.right < client.bottom ? client.right : client.bottom) - 6);
            const float left = (client.right - side) / 2.0f, top = (client.bottom - side) / 2.0f;
            RectF box{left, top, left + side, top + side};
            const Rgb base = m_hasSplash ? m_splash.background.bottom : kDefaultBase;
            const Rgb accent = m_hasSplash ? m_splash.accent : kDefaultAccent;
            canvas.Shadow(box, side * 0.22f, 2, Rgb{20, 35, 60}, 0.18f);
            DrawEmblem(canvas, box, base, accent);
            if (GetFocus() == host)
                canvas.StrokeRoundRect(box.Inset(-2.5f), side * 0.22f + 2.5f, 1.2f, base, 0.9f);
            BitBlt(target, 0, 0, client.right, client.bottom, surface.Dc(), 0, 0, SRCCOPY);
        }
        EndPaint(host, &paint);
    }

    static LRESULT CALLBACK EmblemProc(HWND host, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR data) {
        auto* self = reinterpret_cast<CSplashControl*>(data);
        switch (message) {
            case WM_ERASEBKGND:
                return 1;
            case WM_PAINT:
                self->PaintEmblem(host);
                return 0;
            case WM_SETFOCUS:
            case WM_KILLFOCUS:
                InvalidateRect(host, nullptr, FALSE);
                break;
            case WM_SETCURSOR:
                if (self->m_hasSplash && LOWORD(lParam) == HTCLIENT) {
                    SetCursor(LoadCursor(nullptr, IDC_HAND));
                    return TRUE;
                }
                break;
            case WM_LBUTTONDOWN:
                if (GetWindowLongPtrA(host, GWL_STYLE) & WS_TABSTOP) SetFocus(host);
                self->ShowSplash(0);  // the emblem brings the splash back for another look
                return 0;
            case WM_KEYDOWN:
                if (wParam == VK_SPACE) {
                    self->ShowSplash(0);
                    return 0;
                }
                break;
            case WM_NCDESTROY:
                RemoveWindowSubclass(host, EmblemProc, kEmblemSubclassId);
                self->m_host = nullptr;
                break;
        }
        return DefSubclassProc(host, message, wParam, lParam);
    }

    HWND m_host;
    bool m_hasSplash = false;
    SplashDefinition m_splash;
    HWND m_popup = nullptr;
};

}  // namespace

HRESULT CreateSplashControl(HWND host, IUnknown** out) {
    if (!out) return E_POINTER;
    *out = static_cast<IDispatch*>(new (std::nothrow) CSplashControl(host));
    return *out ? S_OK : E_OUTOFMEMORY;
}
