#include "skin_button.h"

#include <commctrl.h>

#include <string>

#include "dib_surface.h"
#include "glyphs.h"
#include "mnemonic.h"

namespace {

constexpr UINT_PTR kButtonSubclassId = 0x4D6F4231;     // "MoB1"
constexpr UINT_PTR kReflectorSubclassId = 0x4D6F5231;  // "MoR1"

struct ButtonState {
    SkinThemePtr theme;
    size_t element = 0;
    bool hover = false;
    bool isDefault = false;  // the button Enter presses (BS_DEFPUSHBUTTON before owner-draw)
    bool selected = false;   // selected within its group

    const SkinElement& Element() const { return theme->Definition().elements[element]; }
    const ButtonFace& Face() const { return theme->Definition().faces[Element().face]; }
};

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR data);

// The state of a button of this thread that carries an element: the data of
// its subclass.
ButtonState* StateOf(HWND button) {
    DWORD_PTR data = 0;
    if (GetWindowThreadProcessId(button, nullptr) != GetCurrentThreadId() ||
        !GetWindowSubclass(button, ButtonProc, kButtonSubclassId, &data))
        return nullptr;
    return reinterpret_cast<ButtonState*>(data);
}

UINT DrawItemMessage() {
    static const UINT message = RegisterWindowMessageA("Morvane.Skin.DrawItem");
    return message;
}

std::string WindowText(HWND window) {
    int length = GetWindowTextLengthA(window);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, &text[0], length + 1)));
    return text;
}

std::string WithoutPrefixes(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

// `caption` with a mnemonic that no sibling of `button` uses, so that
// Alt+letter reaches the button and screen readers announce the key.
std::string WithSiblingFreeMnemonic(HWND button, const std::string& caption) {
    std::string taken;
    for (HWND sibling = GetWindow(GetParent(button), GW_CHILD); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling == button) continue;
        if (const char used = MnemonicOf(WindowText(sibling))) taken += used;
    }
    return WithMnemonic(caption, taken);
}

SIZE TextSize(HDC dc, const std::string& text) {
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// Paints the whole button off-screen and copies it in one go, so it never flickers.
void DrawButton(HWND button, const ButtonState& state, const DRAWITEMSTRUCT& item) {
    const int width = item.rcItem.right - item.rcItem.left;
    const int height = item.rcItem.bottom - item.rcItem.top;
    DibSurface surface(item.hDC, width, height);
    if (!surface.Ok()) return;
    HDC dc = surface.Dc();
    PaintParentBackground(button, dc);

    const SkinElement& element = state.Element();
    const ButtonFace& face = state.Face();
    const bool disabled = (item.itemState & ODS_DISABLED) != 0;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    FaceState faceState = disabled         ? FaceState::Disabled
                          : pressed        ? FaceState::Pressed
                          : state.selected ? FaceState::Selected
                          : state.hover    ? FaceState::Hover
                                           : FaceState::Normal;
    const FaceLook& look = face.Look(faceState);

    Canvas canvas = surface.MakeCanvas();
    RectF shape{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    const float radius = static_cast<float>(face.radius);
    canvas.FillRoundRect(shape, radius, look.fill);
    const bool showDefault = state.isDefault && !disabled;
    canvas.StrokeRoundRect(shape, radius, 1.0f, showDefault ? face.defaultBorder : look.border);
    if (showDefault)
        canvas.StrokeRoundRect(shape.Inset(1.0f), radius - 1.0f, 1.0f, face.defaultBorder, 0.35f);
    if (focused) canvas.StrokeRoundRect(shape.Inset(2.5f), radius - 2.0f, 1.2f, face.focus, 0.85f);

    const std::string caption = WindowText(button);
    const float shift = pressed ? 1.0f : 0.0f;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ToColorRef(look.text));

    if (element.layout == ElementLayout::Tab) {
        // Glyph at the top, caption below it reading upwards.
        const int fit = width - 14;
        const float glyphSize = static_cast<float>(fit > 16 ? 16 : (fit < 8 ? 8 : fit));
        const float glyphTop = 8.0f + shift;
        if (element.glyph != Glyph::None) {
            const float left = (width - glyphSize) / 2.0f + shift;
            DrawGlyph(canvas, element.glyph,
                      RectF{left, glyphTop, left + glyphSize, glyphTop + glyphSize}, look.glyph,
                      face.focus);
        }
        HGDIOBJ oldFont = SelectObject(dc, state.theme->Font(face.font, true));
        const std::string plain = WithoutPrefixes(caption);
        SIZE extent = TextSize(dc, plain);
        const int areaTop =
            element.glyph != Glyph::None ? static_cast<int>(glyphTop + glyphSize) + 4 : 4;
        const int areaBottom = height - 6;
        int baselineX = (width - extent.cy) / 2 + static_cast<int>(shift);
        int startY = (areaTop + areaBottom + extent.cx) / 2 + static_cast<int>(shift);
        if (startY > areaBottom) startY = areaBottom;
        RECT clip = {0, areaTop, width, areaBottom};
        ExtTextOutA(dc, baselineX, startY, ETO_CLIPPED, &clip, plain.c_str(),
                    static_cast<UINT>(plain.size()), nullptr);
        SelectObject(dc, oldFont);
    } else {
        HGDIOBJ oldFont = SelectObject(dc, state.theme->Font(face.font));
        const UINT prefix = (item.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
        SIZE extent = TextSize(dc, WithoutPrefixes(caption));
        int glyphSize = height - 10 < 16 ? height - 10 : 16;
        const int gap = 6;
        bool withGlyph = element.layout == ElementLayout::Row && element.glyph != Glyph::None &&
                         glyphSize >= 8 && glyphSize + gap + extent.cx <= width - 12;
        RECT textRect = {4, 0, width - 4, height};
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | prefix;
        if (withGlyph) {
            const int total = glyphSize + gap + extent.cx;
            const float left = (width - total) / 2.0f + shift;
            const float top = (height - glyphSize) / 2.0f + shift;
            DrawGlyph(canvas, element.glyph, RectF{left, top, left + glyphSize, top + glyphSize},
                      look.glyph, face.focus);
            textRect.left = static_cast<int>(left) + glyphSize + gap;
            format |= DT_LEFT;
        } else {
            format |= DT_CENTER;
            textRect.left += static_cast<int>(shift);
            textRect.right += static_cast<int>(shift);
        }
        OffsetRect(&textRect, 0, static_cast<int>(shift));
        DrawTextA(dc, caption.c_str(), -1, &textRect, format);
        SelectObject(dc, oldFont);
    }

    BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, dc, 0, 0, SRCCOPY);
}

// Makes `button` the selected element of its group among its siblings.
void SelectInGroup(HWND button) {
    ButtonState* chosen = StateOf(button);
    if (!chosen || chosen->Element().group.empty()) return;
    const std::string group = chosen->Element().group;
    for (HWND sibling = GetWindow(GetParent(button), GW_CHILD); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        ButtonState* state = StateOf(sibling);
        if (!state || state->Element().group != group) continue;
        bool selected = sibling == button;
        if (state->selected != selected) {
            state->selected = selected;
            InvalidateRect(sibling, nullptr, FALSE);
        }
    }
}

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR data) {
    auto* state = reinterpret_cast<ButtonState*>(data);
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the face covers every pixel
        case BM_CLICK:
            if (!IsWindowEnabled(button))
                return 0;  // a disabled button never clicks, however it is asked
            break;
        case WM_MOUSEMOVE:
            if (!state->hover) {
                state->hover = true;
                TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, button, 0};
                TrackMouseEvent(&track);
                InvalidateRect(button, nullptr, FALSE);
            }
            break;
        case WM_MOUSELEAVE:
            state->hover = false;
            InvalidateRect(button, nullptr, FALSE);
            break;
        case WM_ENABLE:
        case WM_SETTEXT: {
            if (message == WM_ENABLE) state->hover = false;
            LRESULT result = DefSubclassProc(button, message, wParam, lParam);
            InvalidateRect(button, nullptr, FALSE);
            return result;
        }
        case WM_GETDLGCODE: {
            // Answer like a push button, so that the dialog manager moves the
            // default (Enter) to whichever button has the focus, as it does for
            // plain push buttons.
            LRESULT code = DefSubclassProc(button, message, wParam, lParam);
            code &= ~static_cast<LRESULT>(DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON);
            return code | DLGC_BUTTON |
                   (state->isDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        }
        case BM_SETSTYLE: {
            // The dialog manager switches buttons between BS_PUSHBUTTON and
            // BS_DEFPUSHBUTTON; keep owner-draw and remember which it meant.
            UINT type = static_cast<UINT>(wParam) & BS_TYPEMASK;
            if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) break;
            state->isDefault = type == BS_DEFPUSHBUTTON;
            LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
            wParam = (static_cast<UINT>(style) & 0xFFFF & ~BS_TYPEMASK) | BS_OWNERDRAW;
            LRESULT result = DefSubclassProc(button, message, wParam, lParam);
            if (lParam) InvalidateRect(button, nullptr, FALSE);
            return result;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(button, ButtonProc, kButtonSubclassId);
            delete state;
            return DefSubclassProc(button, message, wParam, lParam);
        default:
            if (message == DrawItemMessage() && message != 0) {
                DrawButton(button, *state, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return 1;
            }
            break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

// Installed on the parent of skinned buttons: hands their WM_DRAWITEM back to
// them and notes which page tab was clicked.
LRESULT CALLBACK ReflectorProc(HWND parent, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    switch (message) {
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item && item->CtlType == ODT_BUTTON && StateOf(item->hwndItem))
                return SendMessageA(item->hwndItem, DrawItemMessage(), 0, lParam);
            break;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) == BN_CLICKED && lParam && StateOf(reinterpret_cast<HWND>(lParam)))
                SelectInGroup(reinterpret_cast<HWND>(lParam));
            break;
        case WM_NCDESTROY:
            RemoveWindowSubclass(parent, ReflectorProc, kReflectorSubclassId);
            break;
    }
    return DefSubclassProc(parent, message, wParam, lParam);
}

bool IsPushButton(HWND window, UINT* type) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof(name));
    if (lstrcmpiA(name, "Button") != 0) return false;
    *type = static_cast<UINT>(GetWindowLongPtrA(window, GWL_STYLE)) & BS_TYPEMASK;
    return *type == BS_PUSHBUTTON || *type == BS_DEFPUSHBUTTON ||
           (*type == BS_OWNERDRAW && StateOf(window));
}

}  // namespace

bool IsButtonElementSelected(HWND button) {
    ButtonState* state = StateOf(button);
    return state && state->selected;
}

HRESULT AttachButtonElement(HWND button, SkinThemePtr theme, size_t elementIndex) {
    UINT type = 0;
    if (!button || !IsWindow(button) || !IsPushButton(button, &type)) return E_INVALIDARG;
    if (GetWindowThreadProcessId(button, nullptr) != GetCurrentThreadId()) return E_ACCESSDENIED;
    HWND parent = GetParent(button);
    if (!parent) return E_INVALIDARG;

    ButtonState* state = StateOf(button);
    const bool fresh = state == nullptr;
    if (fresh) {
        state = new ButtonState;
        state->isDefault = type == BS_DEFPUSHBUTTON;
    }
    state->theme = std::move(theme);
    state->element = elementIndex;
    state->hover = false;
    state->selected = state->Element().selected;
    if (fresh) {
        if (!SetWindowSubclass(button, ButtonProc, kButtonSubclassId,
                               reinterpret_cast<DWORD_PTR>(state))) {
            delete state;
            return E_FAIL;
        }
    }
    // Installing the same subclass twice only refreshes it, so every attach may ask.
    SetWindowSubclass(parent, ReflectorProc, kReflectorSubclassId, 0);

    LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
    SetWindowLongPtrA(button, GWL_STYLE,
                      (style & ~static_cast<LONG_PTR>(BS_TYPEMASK)) | BS_OWNERDRAW);
    // The window text is the button's accessible name and carries its
    // mnemonic; the face draws it (the '&' as an underline, or not at all).
    SetWindowTextA(button, WithSiblingFreeMnemonic(button, state->Element().caption).c_str());
    InvalidateRect(button, nullptr, FALSE);
    return S_OK;
}
