// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The keys of the settings file: where each setting is kept, how its value is read, and
/// whether the program writes it at exit. One table drives reading, writing and the Settings
/// dialog's check boxes.
#pragma once

#include "core/app/settings.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace kestro {

/// How a key's value becomes its setting.
enum class ReadRule : uint8_t {
    ExactlyOne, ///< a switch, on only when the value reads 1
    NonZero,    ///< a switch, on unless the value reads 0
    Number,     ///< the leading decimal number as read
    Decimal,    ///< a short string (at most 8 characters) read as a decimal number
    Zoom,       ///< a number held to the zoom's range; 0 or less is the actual size
};

/// One key and the member of Settings it holds. A missing key gives the member's value in a
/// default Settings, so the defaults have one home: the member initializers.
struct SettingKey {
    std::string_view section, key;
    ReadRule rule;
    bool Settings::*flag = nullptr;      ///< the member of a switch
    int32_t Settings::*number = nullptr; ///< the member of a Number
    float Settings::*decimal = nullptr;  ///< the member of a Decimal
    bool savedAtExit = true;             ///< false for keys written at once or never
};

/// In the order the program writes them at exit, which is where a missing key is added.
inline constexpr auto settingKeys = [] {
    // A rule that does not fit the member's type is not a constant expression: it does not build.
    const auto row = []<typename T>(std::string_view section, std::string_view key, ReadRule rule,
                                    T Settings::*member, bool savedAtExit = true) {
        SettingKey k{section, key, rule};
        k.savedAtExit = savedAtExit;
        if constexpr (std::is_same_v<T, bool>) {
            if (rule != ReadRule::ExactlyOne && rule != ReadRule::NonZero) throw "not a switch";
            k.flag = member;
        } else if constexpr (std::is_same_v<T, int32_t>) {
            if (rule != ReadRule::Number && rule != ReadRule::Zoom) throw "not a number";
            k.number = member;
        } else {
            static_assert(std::is_same_v<T, float>);
            if (rule != ReadRule::Decimal) throw "not a decimal";
            k.decimal = member;
        }
        return k;
    };
    constexpr std::string_view options = "Options", colors = "Colors", bond = "Bond",
                               pictures = "Pictures";
    using enum ReadRule;
    using S = Settings;
    return std::array{
        row(bond, "Length", Decimal, &S::length),
        row(bond, "Width", Decimal, &S::width),
        row(bond, "Rate", Decimal, &S::rate),
        row(options, "DrawGrid", ExactlyOne, &S::drawGrid),
        row(options, "ShowSplash", ExactlyOne, &S::showSplash),
        row(options, "StartupNew", ExactlyOne, &S::startupNew),
        row(options, "ChangeWidthOnResize", NonZero, &S::changeWidthOnResize),
        row(options, "RememberBondLength", NonZero, &S::rememberBondLength),
        row(options, "Notify", ExactlyOne, &S::notify),
        row(options, "ShowCH3Terminal", NonZero, &S::showCH3Terminal),
        row(options, "AtomNumber", NonZero, &S::atomNumber),
        row(options, "ShowRuler", ExactlyOne, &S::showRuler),
        row(options, "PageEdges", ExactlyOne, &S::pageEdges),
        row(options, "Style", NonZero, &S::style),
        row(options, "ColorFormulae", ExactlyOne, &S::colorFormulae),
        row(options, "FontItem", Number, &S::fontItem),
        row(options, "Font", Number, &S::font),
        row(options, "Charset", Number, &S::charset),
        row(options, "FontBold", NonZero, &S::fontBold),
        row(options, "FontInterlaced", NonZero, &S::fontItalic),
        row(options, "FontUnderlined", NonZero, &S::fontUnderlined),
        row(options, "FontStricked", NonZero, &S::fontStricked),
        row(options, "FontTransparent", ExactlyOne, &S::fontTransparent),
        row(options, "StandardKeys", NonZero, &S::standardKeys),
        row(options, "ValenceWarnings", NonZero, &S::valenceWarnings),
        row(options, "Zoom", Zoom, &S::zoom),
        row(options, "AutosaveSeconds", Number, &S::autosaveSeconds),
        row(options, "UndoMemoryMB", Number, &S::undoMemoryMB),
        row(colors, "ColR", Number, &S::colR),
        row(colors, "ColG", Number, &S::colG),
        row(colors, "ColB", Number, &S::colB),
        row(colors, "BColR", Number, &S::bColR),
        row(colors, "BColG", Number, &S::bColG),
        row(colors, "BColB", Number, &S::bColB),
        row(pictures, "Dpi", Number, &S::pictureDpi),
        row(pictures, "Crop", NonZero, &S::pictureCrop),
        row(pictures, "Margin", Number, &S::pictureMargin),
        row(pictures, "Transparent", ExactlyOne, &S::pictureTransparent),
        // Written when the status bar is switched or the language chosen, and at the first start.
        row(options, "StatusBar", ExactlyOne, &S::statusBar, false),
        row(options, "lang", Number, &S::language, false),
        row(options, "1stboot", Number, &S::firstBoot, false),
    };
}();

/// The row of a key, found while compiling: a name not in the table does not build.
consteval const SettingKey& settingKey(std::string_view key) {
    for (const SettingKey& k : settingKeys)
        if (k.key == key) return k;
    throw "not a key of the settings file";
}

} // namespace kestro
