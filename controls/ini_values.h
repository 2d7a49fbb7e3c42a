// The values that the skin and splash files share, and their readers:
// colours (#RRGGBB), fills (one colour, or two separated by blanks for a
// vertical gradient from top to bottom), whole numbers within limits, yes/no,
// and rectangles in dialog units (x,y,width,height). Each reader returns
// false, and leaves *out alone, when the text is not such a value. Portable.
#pragma once

#include <cstdint>
#include <string_view>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// A vertical gradient from `top` to `bottom`; a plain colour has both equal.
struct Fill {
    Rgb top, bottom;
};

// A rectangle in dialog units of the window the skin is applied to.
struct DialogRect {
    int x = 0, y = 0, width = 0, height = 0;
};

bool ParseColor(std::string_view text, Rgb* out);
bool ParseFill(std::string_view text, Fill* out);
// "yes", "true", "1" or "no", "false", "0" (the words in any case).
bool ParseBool(std::string_view text, bool* out);
bool ParseInt(std::string_view text, int minimum, int maximum, int* out);
bool ParseDialogRect(std::string_view text, DialogRect* out);
