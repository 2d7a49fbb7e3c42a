#include "skin_window.h"

#include <commctrl.h>

#include <cstring>
#include <memory>

#include "dib_surface.h"

namespace {

constexpr UINT_PTR kWindowSkinSubclassId = 0x4D6F5731;  // "MoW1"

struct WindowSkinState {
    SkinThemePtr theme;
    std::unique_ptr<DibSurface> cache;  // the painted background, client-sized
    HBRUSH brush = nullptr;             // the same picture as a pattern brush, for children

    void Drop() {
        cache.reset();
        if (brush) DeleteObject(brush);
        brush = nullptr;
    }
    ~WindowSkinState() { Drop(); }
};

LRESULT CALLBACK WindowSkinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data);

// The state of a skinned window of this thread: the data of its subclass.
WindowSkinState* StateOf(HWND window) {
    DWORD_PTR data = 0;
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId() ||
        !GetWindowSubclass(window, WindowSkinProc, kWindowSkinSubclassId, &data))
        return nullptr;
    return reinterpret_cast<WindowSkinState*>(data);
}

void DrawLabel(HDC dc, HWND window, const SkinTheme& theme, const SkinLabel& label) {
    RECT r = DialogUnitsToPixels(window, label.rect);
    HGDIOBJ oldFont = SelectObject(dc, theme.Font(label.font));
    SetTextColor(dc, ToColorRef(label.color));
    SetBkMode(dc, TRANSPARENT);
    UINT format = DT_NOPREFIX | (label.wrap ? DT_WORDBREAK : DT_SINGLELINE | DT_END_ELLIPSIS);
    format |= label.align == TextAlign::Center  ? DT_CENTER
              : label.align == TextAlign::Right ? DT_RIGHT
                                                : DT_LEFT;
    DrawTextA(dc, label.text.c_str(), -1, &r, format);
    SelectObject(dc, oldFont);
}

// Paints the window's whole background into a new off-screen surface.
void BuildCache(HWND window, WindowSkinState& state) {
    state.Drop();
    RECT client;
    GetClientRect(window, &client);
    HDC screen = GetDC(window);
    auto surface = std::make_unique<DibSurface>(screen, client.right, client.bottom);
    ReleaseDC(window, screen);
    if (!surface->Ok()) return;

    const SkinDefinition& skin = state.theme->Definition();
    Canvas canvas = surface->MakeCanvas();
    canvas.Clear(skin.background);
    for (const SkinPanel& panel : skin.panels) {
        RECT p = DialogUnitsToPixels(window, panel.rect);
        RectF r{static_cast<float>(p.left), static_cast<float>(p.top), static_cast<float>(p.right),
                static_cast<float>(p.bottom)};
        if (panel.shadow > 0)
            canvas.Shadow(r, static_cast<float>(panel.radius), panel.shadow, Rgb{20, 35, 60},
                          0.22f);
        canvas.FillRoundRect(r, static_cast<float>(panel.radius), panel.fill);
        if (panel.hasBorder)
            canvas.StrokeRoundRect(r, static_cast<float>(panel.radius), 1.0f, panel.border);
    }
    for (const SkinLabel& label : skin.labels)
        DrawLabel(surface->Dc(), window, *state.theme, label);
    GdiFlush();

    // A copy of the picture as a pattern brush, for children that paint
    // their own background (static texts, the dialog colour).
    int width = surface->Width(), height = surface->Height();
    size_t bytes = sizeof(BITMAPINFOHEADER) + static_cast<size_t>(width) * height * 4;
    HGLOBAL packed = GlobalAlloc(GMEM_MOVEABLE, bytes);
    BITMAPINFOHEADER* header = nullptr;
    if (packed) header = static_cast<BITMAPINFOHEADER*>(GlobalLock(packed));
    if (packed && header) {
        *header = {};
        header->biSize = sizeof(BITMAPINFOHEADER);
        header->biWidth = width;
        header->biHeight = height;  // bottom-up: the form every version takes for brushes
        header->biPlanes = 1;
        header->biBitCount = 32;
        header->biCompression = BI_RGB;
        auto* rows = reinterpret_cast<uint32_t*>(header + 1);
        for (int y = 0; y < height; ++y)
            memcpy(rows + static_cast<size_t>(height - 1 - y) * width,
                   surface->Bits() + static_cast<size_t>(y) * width,
                   static_cast<size_t>(width) * 4);
        GlobalUnlock(packed);
        state.brush = CreateDIBPatternBrush(packed, DIB_RGB_COLORS);
    }
    if (packed) GlobalFree(packed);
    state.cache = std::move(surface);
}

void EnsureCache(HWND window, WindowSkinState& state) {
    RECT client;
    GetClientRect(window, &client);
    if (!state.cache || state.cache->Width() != client.right ||
        state.cache->Height() != client.bottom)
        BuildCache(window, state);
}

// Where `child`'s client area starts within `window`'s client area.
POINT ChildOrigin(HWND window, HWND child) {
    POINT origin = {0, 0};
    MapWindowPoints(child, window, &origin, 1);
    return origin;
}

bool IsEditControl(HWND child) {
    char name[16] = {};
    GetClassNameA(child, name, sizeof(name));
    return lstrcmpiA(name, "Edit") == 0;
}

LRESULT CALLBACK WindowSkinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                DWORD_PTR data) {
    auto* state = reinterpret_cast<WindowSkinState*>(data);
    switch (message) {
        case WM_ERASEBKGND: {
            if (IsIconic(window)) break;
            EnsureCache(window, *state);
            if (!state->cache) break;
            RECT client;
            GetClientRect(window, &client);
            BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, client.right, client.bottom,
                   state->cache->Dc(), 0, 0, SRCCOPY);
            return 1;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG: {
            HWND child = reinterpret_cast<HWND>(lParam);
            if (message == WM_CTLCOLORSTATIC && IsEditControl(child))
                break;  // read-only edit boxes keep the system look
            EnsureCache(window, *state);
            if (!state->brush) break;
            HDC dc = reinterpret_cast<HDC>(wParam);
            POINT origin = message == WM_CTLCOLORDLG ? POINT{0, 0} : ChildOrigin(window, child);
            SetBrushOrgEx(dc, -origin.x, -origin.y, nullptr);
            SetTextColor(dc, ToColorRef(state->theme->Definition().textColor));
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<LRESULT>(state->brush);
        }
        case WM_SIZE:
        case WM_SETTINGCHANGE:
        case WM_SYSCOLORCHANGE:
        case WM_DISPLAYCHANGE:
            state->Drop();
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, WindowSkinProc, kWindowSkinSubclassId);
            delete state;
            return DefSubclassProc(window, message, wParam, lParam);
        default:
            if (message == PaintBackgroundMessage() && message != 0) {
                HWND child = reinterpret_cast<HWND>(lParam);
                EnsureCache(window, *state);
                if (!state->cache || !IsChild(window, child)) return 0;
                POINT origin = ChildOrigin(window, child);
                RECT childClient;
                GetClientRect(child, &childClient);
                BitBlt(reinterpret_cast<HDC>(wParam), 0, 0, childClient.right, childClient.bottom,
                       state->cache->Dc(), origin.x, origin.y, SRCCOPY);
                return 1;
            }
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

HRESULT ApplyWindowSkin(HWND window, SkinThemePtr theme) {
    if (!window || !IsWindow(window)) return E_INVALIDARG;
    if (GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return E_ACCESSDENIED;

    WindowSkinState* state = StateOf(window);
    if (state) {
        state->Drop();
        state->theme = std::move(theme);
    } else {
        state = new WindowSkinState;
        state->theme = std::move(theme);
        if (!SetWindowSubclass(window, WindowSkinProc, kWindowSkinSubclassId,
                               reinterpret_cast<DWORD_PTR>(state))) {
            delete state;
            return E_FAIL;
        }
    }
    RedrawWindow(window, nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    return S_OK;
}
