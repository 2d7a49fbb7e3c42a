#include "skin_theme.h"

SkinTheme::~SkinTheme() {
    for (CachedFont& cached : m_fonts) DeleteObject(cached.font);
}

HFONT SkinTheme::Font(const FontSpec& spec, bool vertical) const {
    for (const CachedFont& cached : m_fonts) {
        if (cached.spec.face == spec.face && cached.spec.points == spec.points &&
            cached.spec.bold == spec.bold && cached.vertical == vertical)
            return cached.font;
    }
    LOGFONTA log = {};
    HDC screen = GetDC(nullptr);
    log.lfHeight = -MulDiv(spec.points, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    log.lfWeight = spec.bold ? FW_BOLD : FW_NORMAL;
    log.lfEscapement = log.lfOrientation = vertical ? 900 : 0;
    log.lfCharSet = DEFAULT_CHARSET;
    log.lfOutPrecision = vertical ? OUT_TT_ONLY_PRECIS : OUT_DEFAULT_PRECIS;
    log.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynA(log.lfFaceName, spec.face.c_str(), LF_FACESIZE);
    HFONT font = CreateFontIndirectA(&log);
    if (!font) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    m_fonts.push_back({spec, vertical, font});
    return font;
}

RECT DialogUnitsToPixels(HWND window, const DialogRect& rect) {
    RECT r = {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    if (!MapDialogRect(window, &r)) {
        LONG units = GetDialogBaseUnits();
        int baseX = LOWORD(units), baseY = HIWORD(units);
        r = {MulDiv(rect.x, baseX, 4), MulDiv(rect.y, baseY, 8),
             MulDiv(rect.x + rect.width, baseX, 4), MulDiv(rect.y + rect.height, baseY, 8)};
    }
    return r;
}

UINT PaintBackgroundMessage() {
    static const UINT message = RegisterWindowMessageA("Morvane.Skin.PaintBackground");
    return message;
}

void PaintParentBackground(HWND child, HDC dc) {
    HWND parent = GetParent(child);
    if (parent && SendMessageA(parent, PaintBackgroundMessage(), reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(child)) == 1)
        return;
    RECT client;
    GetClientRect(child, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
}

Rgb MixColors(Rgb a, Rgb b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5f); };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b)};
}
