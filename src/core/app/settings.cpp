// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/settings.h"

#include "core/common/numbers.h"
#include "core/formats/profile.h"

#include <charconv>

namespace kestro {

namespace {

constexpr std::string_view options = "Options";
constexpr std::string_view colors = "Colors";
constexpr std::string_view bond = "Bond";

/// `Length` and `Width` are read into a buffer of this many bytes.
constexpr size_t bondValueBuffer = 9;

/// "%.1f" in the C locale, whatever the process locale is.
std::string oneDecimal(float v) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(v),
                                         std::chars_format::fixed, 1);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0.0");
}

std::string_view switchText(bool on) { return on ? "1" : "0"; }

// The writes of one save go to the file's text in memory; the file is then replaced once.
void putSwitch(std::string& text, std::string_view section, std::string_view key, bool on) {
    setProfileString(text, section, key, switchText(on));
}
void putNumber(std::string& text, std::string_view section, std::string_view key, int32_t value) {
    setProfileString(text, section, key, std::to_string(value));
}

} // namespace

IoResult readSettings(const std::string& iniPath, Settings& settings) {
    std::string text;
    IoResult read = readProfileFile(iniPath, text);
    const auto number = [&](std::string_view section, std::string_view key, int32_t fallback) {
        return profileInt(text, section, key, fallback);
    };
    const auto exactlyOne = [&](std::string_view key, int32_t fallback) {
        return number(options, key, fallback) == 1;
    };
    const auto nonZero = [&](std::string_view key, int32_t fallback) {
        return number(options, key, fallback) != 0;
    };
    const auto decimal = [&](std::string_view key, std::string_view fallback) {
        return static_cast<float>(
            parseFloat(profileString(text, bond, key, fallback, bondValueBuffer)));
    };

    Settings s;
    s.showSplash = exactlyOne("ShowSplash", 1);
    s.atomNumber = nonZero("AtomNumber", 0);
    s.changeWidthOnResize = nonZero("ChangeWidthOnResize", 0);
    s.rememberBondLength = nonZero("RememberBondLength", 1);
    s.style = nonZero("Style", 1);
    s.notify = exactlyOne("Notify", 1);
    s.showCH3Terminal = nonZero("ShowCH3Terminal", 0);
    s.fontItem = number(options, "FontItem", 11);
    s.font = number(options, "Font", 1);
    s.charset = number(options, "Charset", 0);
    s.fontTransparent = exactlyOne("FontTransparent", 1);
    s.fontUnderlined = nonZero("FontUnderlined", 0);
    s.fontStricked = nonZero("FontStricked", 0);
    s.fontInterlaced = nonZero("FontInterlaced", 0);
    s.fontBold = nonZero("FontBold", 0);
    s.startupNew = exactlyOne("StartupNew", 1);
    s.showRuler = exactlyOne("ShowRuler", 1);
    s.statusBar = exactlyOne("StatusBar", 1);
    s.pageEdges = exactlyOne("PageEdges", 1);
    s.drawGrid = exactlyOne("DrawGrid", 0);
    s.colR = number(colors, "ColR", 0);
    s.colG = number(colors, "ColG", 0);
    s.colB = number(colors, "ColB", 0);
    s.bColR = number(colors, "BColR", 255);
    s.bColG = number(colors, "BColG", 255);
    s.bColB = number(colors, "BColB", 255);
    s.length = decimal("Length", "25.0");
    s.width = decimal("Width", "1.3");
    s.colorFormulae = exactlyOne("ColorFormulae", 1);
    s.firstBoot = number(options, "1stboot", 0);
    settings = s;
    return read;
}

IoResult loadSettings(const std::string& iniPath, Settings& settings) {
    IoResult read = readSettings(iniPath, settings);
    if (!read.done() || settings.firstBoot != 0) return read;
    return writeProfileString(iniPath, options, "1stboot", "1");
}

IoResult saveSettings(const std::string& iniPath, const Settings& s) {
    std::string t;
    if (IoResult read = readProfileFile(iniPath, t); !read.done()) return read;
    setProfileString(t, bond, "Length", oneDecimal(s.length));
    setProfileString(t, bond, "Width", oneDecimal(s.width));
    putSwitch(t, options, "DrawGrid", s.drawGrid);
    putSwitch(t, options, "ShowSplash", s.showSplash);
    putSwitch(t, options, "StartupNew", s.startupNew);
    putSwitch(t, options, "ChangeWidthOnResize", s.changeWidthOnResize);
    putSwitch(t, options, "RememberBondLength", s.rememberBondLength);
    putSwitch(t, options, "Notify", s.notify);
    putSwitch(t, options, "ShowCH3Terminal", s.showCH3Terminal);
    putSwitch(t, options, "AtomNumber", s.atomNumber);
    putSwitch(t, options, "ShowRuler", s.showRuler);
    putSwitch(t, options, "PageEdges", s.pageEdges);
    putSwitch(t, options, "Style", s.style);
    putSwitch(t, options, "ColorFormulae", s.colorFormulae);
    putNumber(t, options, "FontItem", s.fontItem);
    putNumber(t, options, "Font", s.font);
    putNumber(t, options, "Charset", s.charset);
    putSwitch(t, options, "FontBold", s.fontBold);
    putSwitch(t, options, "FontInterlaced", s.fontInterlaced);
    putSwitch(t, options, "FontUnderlined", s.fontUnderlined);
    putSwitch(t, options, "FontStricked", s.fontStricked);
    putSwitch(t, options, "FontTransparent", s.fontTransparent);
    putNumber(t, colors, "ColR", s.colR);
    putNumber(t, colors, "ColG", s.colG);
    putNumber(t, colors, "ColB", s.colB);
    putNumber(t, colors, "BColR", s.bColR);
    putNumber(t, colors, "BColG", s.bColG);
    putNumber(t, colors, "BColB", s.bColB);
    return writeProfileFile(iniPath, t);
}

IoResult writeStatusBar(const std::string& iniPath, bool on) {
    return writeProfileString(iniPath, options, "StatusBar", switchText(on));
}

IoResult writeLanguage(const std::string& iniPath, int32_t language) {
    return writeProfileString(iniPath, options, "lang", switchText(language != 0));
}

} // namespace kestro
