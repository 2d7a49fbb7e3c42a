// Where the minimized main window draws its icon, kept free of platform
// headers so that native tests can check it.
#pragma once

struct IconPosition {
    int x;
    int y;
};

// Centres an icon of iconWidth x iconHeight in a client area of
// clientWidth x clientHeight, rounding half a pixel down-right; the division
// truncates toward zero, so an icon two pixels wider than the area sits at 0
// (not -1).
inline IconPosition MinimizedIconPosition(int clientWidth, int clientHeight, int iconWidth,
                                          int iconHeight) {
    return {(clientWidth - iconWidth + 1) / 2, (clientHeight - iconHeight + 1) / 2};
}
