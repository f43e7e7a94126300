// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief A user-visible text in English and Russian (UTF-8), chosen by the language value.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestro {

enum Language : int32_t { English = 0, Russian = 1 };

struct Text {
    std::string_view en, ru;
    std::string_view in(int32_t language) const { return language == Russian ? ru : en; }
};

/// Caption of every message box.
inline constexpr std::string_view messageCaption = "Kestrobel";

/// A document file that cannot be opened for reading.
inline constexpr Text fileOpenFailed{"Failed to open this file.\r\n",
                                     "Не удалось открыть этот файл.\r\n"};

/// A file that could not be written, around its name, before the system's reason.
inline constexpr Text saveFailedBefore{"Failed to save \"", "Не удалось сохранить «"};
inline constexpr Text saveFailedAfter{"\": ", "»: "};

} // namespace kestro
