// What a splash file describes: a short-lived card with a drawn emblem, a
// title, a subtitle and a footer line. Portable, like the skin model; its
// values are written as ini_values.h reads them.
//
//   [Splash]
//   Format     = 1                 required
//   Title      = text              required, 1..63 characters
//   Subtitle   = text              optional, up to 127 characters
//   Footer     = text              optional, up to 127 characters
//   Background = fill              required (#RRGGBB, or two for a vertical gradient)
//   TitleColor = colour            required
//   TextColor  = colour            required
//   Accent     = colour            required (the emblem and the rule under the title)
//   Font       = face name         optional (default Tahoma)
//   Width      = pixels            optional, 160..800 (default 380)
//   Height     = pixels            optional, 100..600 (default 190)
//   Duration   = milliseconds      required, 100..2000
#pragma once

#include <string>
#include <string_view>

#include "ini_values.h"

struct SplashDefinition {
    std::string title;
    std::string subtitle;
    std::string footer;
    Fill background;
    Rgb titleColor;
    Rgb textColor;
    Rgb accent;
    std::string font = "Tahoma";
    int width = 380;
    int height = 190;
    int durationMs = 1500;
};

// The longest time a splash may stay on the screen.
constexpr int kSplashMaxDurationMs = 2000;
constexpr int kSplashFormatVersion = 1;

struct SplashParseResult {
    bool ok = false;
    std::string error;
    SplashDefinition splash;
};

SplashParseResult ParseSplashText(std::string_view text);
