// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The rules of the Settings dialog: its tabs, the switches of the General page, the bond
/// fields of the Drawing page and the text of the What is new? page.
#pragma once

#include "core/app/settings.h"
#include "core/app/settings_keys.h"
#include "core/common/texts.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

inline constexpr int32_t generalPage = 1, drawingPage = 2, newsPage = 3;

/// The page whose tab caption is at (x, y) of the dialog's client area, 0 for none.
int32_t settingsPageAt(int32_t x, int32_t y);

/// A check box and the setting it edits; it is named after the setting's key.
struct SettingsSwitch {
    std::string_view key; ///< the setting's name in the settings file
    Text caption;
    bool Settings::*value;
    bool enabled = true;
};

/// The check box of a switch of the settings file; a key that is not a switch does not build.
consteval SettingsSwitch settingsSwitch(std::string_view key, Text caption, bool enabled = true) {
    const SettingKey& k = settingKey(key);
    if (!k.flag) throw "not a switch";
    return {k.key, caption, k.flag, enabled};
}

inline constexpr std::array<SettingsSwitch, 12> generalSwitches = {{
    settingsSwitch("ShowSplash", {"Show splash screen", "Показывать заставку"}),
    settingsSwitch("StartupNew", {"Open new document on startup", "Новый документ при загрузке"}),
    settingsSwitch("ShowRuler", {"Show rulers", "Отобразить линейку"}),
    settingsSwitch("AtomNumber", {"Show atom number", "Номер атома когда выделен"}),
    settingsSwitch("DrawGrid", {"Draw grid", "Нарисовать сетку"}),
    settingsSwitch("PageEdges", {"Page edges", "Границы страницы"}, false),
    settingsSwitch("ShowCH3Terminal",
                   {"Display hydrogen atoms with carbon terminal atom",
                    "Атомы водорода у концевых атомов углерода"},
                   false),
    settingsSwitch("Notify",
                   {"Obsolete file version message", "Информировать об устаревшей версии файла"}),
    settingsSwitch("ChangeWidthOnResize", {"Change bond width after resize",
                                           "Изменять ширину связи при изменении размеров"}),
    settingsSwitch("RememberBondLength",
                   {"Save bond length and width after resize message",
                    "Спрашивать о запоминании длины и ширины связи после изменения размеров"}),
    settingsSwitch("StandardKeys", {"Standard editing keys (Ctrl+X cuts)",
                                    "Стандартные клавиши правки (Ctrl+X вырезает)"}),
    settingsSwitch("ValenceWarnings", {"Mark atoms of impossible valence",
                                       "Отмечать атомы с невозможной валентностью"}),
}};

/// The check boxes of the Drawing page's font block, in the order they are laid out: two to a
/// row.
inline constexpr std::array<SettingsSwitch, 4> fontSwitches = {{
    settingsSwitch("FontBold", {"Bold", "Жирный"}),
    settingsSwitch("FontInterlaced", {"Italic", "Наклонный"}),
    settingsSwitch("FontUnderlined", {"Underline", "Подчеркнутый"}),
    settingsSwitch("FontStricked", {"Strikeout", "Зачеркнутый"}),
}};

/// The entries of the charset list, as the label dialog offers them.
inline constexpr std::array<Text, 3> charsetNames = {
    {{"Default", "Основной"}, {"Russian", "Русский"}, {"Greek", "Греческий"}}};

/// A bond length or width as its edit shows it: one decimal.
std::string bondFieldText(float value);
/// What an edit holds as a number: its leading decimal number, 0 when it begins with none.
float bondFieldValue(std::string_view text);

/// The text of the What is new? page; the list of changes exists in English only.
std::string whatIsNewText(int32_t language);

} // namespace kestro
