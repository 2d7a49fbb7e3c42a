#include "splash_model.h"

#include "ini_reader.h"

SplashParseResult ParseSplashText(std::string_view text) {
    SplashParseResult result;
    IniParseResult ini = ParseIniText(text);
    if (!ini.ok) {
        result.error = ini.error;
        return result;
    }
    const IniSection* section = ini.document.Find("Splash");
    if (!section) {
        result.error = "no [Splash] section: this is not a Morvane splash file";
        return result;
    }
    if (ini.document.sections.size() != 1) {
        result.error = "a splash file holds only the [Splash] section";
        return result;
    }

    SplashDefinition& splash = result.splash;
    IniSectionReader reader(*section, &result.error);
    int format = 0;
    if (!reader.Int("Format", true, 1, 1000, &format)) return result;
    if (format != kSplashFormatVersion) {
        result.error = "[Splash] Format " + std::to_string(format) + " is not supported";
        return result;
    }
    if (!reader.Text("Title", true, 1, 63, &splash.title) ||
        !reader.Text("Subtitle", false, 0, 127, &splash.subtitle) ||
        !reader.Text("Footer", false, 0, 127, &splash.footer) ||
        !reader.FillValue("Background", true, &splash.background) ||
        !reader.Color("TitleColor", true, &splash.titleColor) ||
        !reader.Color("TextColor", true, &splash.textColor) ||
        !reader.Color("Accent", true, &splash.accent) ||
        !reader.Text("Font", false, 1, 31, &splash.font) ||
        !reader.Int("Width", false, 160, 800, &splash.width) ||
        !reader.Int("Height", false, 100, 600, &splash.height) ||
        !reader.Int("Duration", true, 100, kSplashMaxDurationMs, &splash.durationMs) ||
        !reader.Finish())
        return result;
    result.ok = true;
    return result;
}
