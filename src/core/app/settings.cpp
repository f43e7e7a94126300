// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/settings.h"

#include "core/app/settings_keys.h"
#include "core/common/numbers.h"
#include "core/common/zoom.h"
#include "core/formats/profile.h"

#include <algorithm>
#include <charconv>

namespace kestro {

namespace {

/// `Length` and `Width` are read into a buffer of this many bytes...
constexpr size_t decimalValueBuffer = 9;
/// ... and held to the floats whose one-decimal text (as saved) reads back from 8 characters as
/// the same float; beyond them a value would change with every save.
constexpr float lowestDecimalValue = -9999999.0f, highestDecimalValue = 99999992.0f;

/// "%.1f" in the C locale, whatever the process locale is.
std::string oneDecimal(float v) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(v),
                                         std::chars_format::fixed, 1);
    return ec == std::errc{} ? std::string(buffer, end) : std::string("0.0");
}

std::string_view switchText(bool on) {
    return on ? "1" : "0";
}

/// The key's value as the program writes it.
std::string valueText(const SettingKey& k, const Settings& s) {
    if (k.flag) return std::string(switchText(s.*k.flag));
    if (k.number) return std::to_string(s.*k.number);
    return oneDecimal(s.*k.decimal);
}

/// Reads one key from the file's text; a missing key reads as the default setting's value.
void readKey(const SettingKey& k, std::string_view text, Settings& s) {
    static const Settings defaults;
    switch (k.rule) {
    case ReadRule::ExactlyOne:
        s.*k.flag = profileInt(text, k.section, k.key, defaults.*k.flag) == 1;
        break;
    case ReadRule::NonZero:
        s.*k.flag = profileInt(text, k.section, k.key, defaults.*k.flag) != 0;
        break;
    case ReadRule::Number:
        s.*k.number = profileInt(text, k.section, k.key, defaults.*k.number);
        break;
    case ReadRule::Zoom: {
        const int32_t zoom = profileInt(text, k.section, k.key, defaults.*k.number);
        s.*k.number = zoom <= 0 ? actualSize : clampZoom(zoom);
        break;
    }
    case ReadRule::Decimal: {
        const double v = parseFloat(profileString(
            text, k.section, k.key, oneDecimal(defaults.*k.decimal), decimalValueBuffer));
        s.*k.decimal = std::clamp(static_cast<float>(v), lowestDecimalValue, highestDecimalValue);
        break;
    }
    }
}

} // namespace

Settings settingsFromText(std::string_view text) {
    Settings settings;
    for (const SettingKey& k : settingKeys)
        readKey(k, text, settings);
    return settings;
}

void putSettings(std::string& text, const Settings& settings) {
    for (const SettingKey& k : settingKeys)
        if (k.savedAtExit) setProfileString(text, k.section, k.key, valueText(k, settings));
}

IoResult readSettings(const std::string& iniPath, Settings& settings) {
    std::string text;
    IoResult read = readProfileFile(iniPath, text);
    for (const SettingKey& k : settingKeys)
        readKey(k, text, settings);
    return read;
}

IoResult loadSettings(const std::string& iniPath, Settings& settings) {
    IoResult read = readSettings(iniPath, settings);
    if (!read.done() || settings.firstBoot != 0) return read;
    const SettingKey& firstBoot = settingKey("1stboot");
    return writeProfileString(iniPath, firstBoot.section, firstBoot.key, "1");
}

IoResult saveSettings(const std::string& iniPath, const Settings& settings) {
    std::string text;
    if (IoResult read = readProfileFile(iniPath, text); !read.done()) return read;
    // Every key goes to the text in memory; the file is then replaced once.
    putSettings(text, settings);
    return writeProfileFile(iniPath, text);
}

IoResult writeStatusBar(const std::string& iniPath, bool on) {
    const SettingKey& statusBar = settingKey("StatusBar");
    return writeProfileString(iniPath, statusBar.section, statusBar.key, switchText(on));
}

IoResult writeLanguage(const std::string& iniPath, int32_t language) {
    const SettingKey& lang = settingKey("lang");
    return writeProfileString(iniPath, lang.section, lang.key, switchText(language != 0));
}

} // namespace kestro
