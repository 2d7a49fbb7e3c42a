#include "splash_popup.h"

#include <string>

#include "dib_surface.h"
#include "glyphs.h"
#include "skin_theme.h"
#include "splash_control.h"

namespace {

constexpr UINT_PTR kCloseTimer = 1;
constexpr UINT_PTR kWaitForOwnerTimer = 2;
constexpr UINT kWaitForOwnerMs = 50;
// Posted to the popup so that it shows once the owner's message loop runs:
// by then the owner normally has its final place and is visible. An owner
// that is still hidden (for instance while it reports a failure before it
// ever shows) is waited for; if it never shows, neither does the splash.
constexpr UINT kShowNow = WM_APP + 1;

bool OwnerReady(HWND popup) {
    HWND owner = GetWindow(popup, GW_OWNER);
    return !owner || IsWindowVisible(owner);
}

struct PopupState {
    SplashDefinition splash;
    int durationMs;
};

HFONT MakeFont(const std::string& face, int pixels, bool bold) {
    LOGFONTA log = {};
    log.lfHeight = -pixels;
    log.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    log.lfCharSet = DEFAULT_CHARSET;
    log.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynA(log.lfFaceName, face.c_str(), LF_FACESIZE);
    return CreateFontIndirectA(&log);
}

void PutText(HDC dc, const std::string& text, HFONT font, Rgb color, RECT rect, UINT format) {
    if (text.empty()) return;
    HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, ToColorRef(color));
    DrawTextA(dc, text.c_str(), -1, &rect, format | DT_NOPREFIX);
    SelectObject(dc, old);
}

void Paint(HWND window, const SplashDefinition& s) {
    PAINTSTRUCT paint;
    HDC target = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    DibSurface surface(target, client.right, client.bottom);
    if (surface.Ok()) {
        const int w = client.right, h = client.bottom;
        Canvas canvas = surface.MakeCanvas();
        canvas.Clear(s.background);
        // A faint large emblem at the right edge as a watermark, the mark itself at the left.
        const float big = h * 0.95f;
        canvas.FillEllipse(
            RectF{w - big * 0.55f, h - big * 0.75f, w + big * 0.45f, h + big * 0.25f}, s.textColor,
            0.06f);
        const float mark = h * 0.36f;
        const float markLeft = h * 0.16f, markTop = (h - mark) / 2.0f - h * 0.06f;
        canvas.Shadow(RectF{markLeft, markTop, markLeft + mark, markTop + mark}, mark * 0.22f, 5,
                      Rgb{0, 0, 0}, 0.25f);
        DrawEmblem(canvas, RectF{markLeft, markTop, markLeft + mark, markTop + mark},
                   MixColors(s.background.bottom, Rgb{255, 255, 255}, 0.12f), s.accent);
        const float textLeft = markLeft + mark + h * 0.12f;
        const float ruleTop = h * 0.50f;
        canvas.FillRoundRect(RectF{textLeft, ruleTop, textLeft + 44.0f, ruleTop + 3.0f}, 1.5f,
                             Fill{s.accent, s.accent});
        canvas.StrokeRoundRect(RectF{0, 0, static_cast<float>(w), static_cast<float>(h)}, 0.0f,
                               1.0f, MixColors(s.background.bottom, Rgb{0, 0, 0}, 0.35f));

        HDC dc = surface.Dc();
        SetBkMode(dc, TRANSPARENT);
        HFONT title = MakeFont(s.font, h * 17 / 100, true);
        HFONT subtitle = MakeFont(s.font, h * 7 / 100 > 11 ? h * 7 / 100 : 11, false);
        HFONT footer = MakeFont(s.font, 11, false);
        const int left = static_cast<int>(textLeft);
        PutText(dc, s.title, title, s.titleColor,
                RECT{left, 0, w - 12, static_cast<int>(ruleTop) - 6},
                DT_SINGLELINE | DT_BOTTOM | DT_END_ELLIPSIS);
        PutText(dc, s.subtitle, subtitle, s.textColor,
                RECT{left, static_cast<int>(ruleTop) + 10, w - 14, h - 28}, DT_WORDBREAK);
        PutText(dc, s.footer, footer, MixColors(s.textColor, s.background.bottom, 0.3f),
                RECT{12, h - 22, w - 12, h - 6}, DT_SINGLELINE | DT_RIGHT | DT_END_ELLIPSIS);
        DeleteObject(title);
        DeleteObject(subtitle);
        DeleteObject(footer);
        BitBlt(target, 0, 0, w, h, dc, 0, 0, SRCCOPY);
    }
    EndPaint(window, &paint);
}

// The rectangle to centre on: the owner when it has a real place on a
// monitor, else the work area of the monitor nearest to it.
RECT CentreArea(HWND owner) {
    RECT area = {0, 0, 0, 0};
    if (owner && IsWindowVisible(owner) && !IsIconic(owner) && GetWindowRect(owner, &area) &&
        area.right - area.left > 50 && area.bottom - area.top > 50 &&
        MonitorFromRect(&area, MONITOR_DEFAULTTONULL))
        return area;
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (GetMonitorInfoA(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor))
        return monitor.rcWork;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

void ShowCentred(HWND popup) {
    RECT own;
    GetWindowRect(popup, &own);
    const int width = own.right - own.left, height = own.bottom - own.top;
    RECT area = CentreArea(GetWindow(popup, GW_OWNER));
    SetWindowPos(popup, HWND_TOPMOST, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow(popup);
}

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<PopupState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
        case kShowNow:
            if (OwnerReady(window))
                ShowCentred(window);
            else
                SetTimer(window, kWaitForOwnerTimer, kWaitForOwnerMs, nullptr);
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;  // a click closes the splash; it never takes the focus
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            DestroyWindow(window);
            return 0;
        case WM_TIMER:
            if (wParam == kWaitForOwnerTimer) {
                if (OwnerReady(window)) {
                    KillTimer(window, kWaitForOwnerTimer);
                    ShowCentred(window);
                }
                return 0;
            }
            DestroyWindow(window);  // its time is up, shown or not
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            if (state) {
                Paint(window, state->splash);
                return 0;
            }
            break;
        case WM_NCDESTROY:
            KillTimer(window, kCloseTimer);
            KillTimer(window, kWaitForOwnerTimer);
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            delete state;
            break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool RegisterPopupClass() {
    static bool registered = false;
    if (registered) return true;
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_DROPSHADOW;
    wc.lpfnWndProc = PopupProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kSplashPopupClass;
    registered = RegisterClassExA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    return registered;
}

}  // namespace

bool IsSplashPopup(HWND window) {
    char name[32] = {};
    return window && IsWindow(window) &&
           GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId() &&
           GetClassNameA(window, name, sizeof(name)) && lstrcmpA(name, kSplashPopupClass) == 0;
}

int SplashPopupDurationMs(HWND window) {
    if (!IsSplashPopup(window)) return -1;
    auto* state = reinterpret_cast<PopupState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    return state ? state->durationMs : -1;
}

HWND ShowSplashPopup(HWND owner, const SplashDefinition& splash, int durationMs) {
    if (durationMs <= 0) return nullptr;
    if (durationMs > kSplashMaxDurationMs) durationMs = kSplashMaxDurationMs;
    if (!RegisterPopupClass()) return nullptr;

    HWND popup = CreateWindowExA(
        WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kSplashPopupClass,
        splash.title.c_str(), WS_POPUP, 0, 0, splash.width, splash.height,
        owner && IsWindow(owner) ? owner : nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!popup) return nullptr;
    // Owned by the window from here on; released when it is destroyed.
    SetWindowLongPtrA(popup, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(new PopupState{splash, durationMs}));
    if (!SetTimer(popup, kCloseTimer, static_cast<UINT>(durationMs), nullptr)) {
        DestroyWindow(popup);  // a splash that could not close itself must not stay
        return nullptr;
    }
    PostMessageA(popup, kShowNow, 0, 0);
    return popup;
}
