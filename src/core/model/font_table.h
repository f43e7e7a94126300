// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The 52 label font faces; labels hold the index, KSB files the name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kestro {

// Fixes the number of each label font face by its position in one list, and offers a range test
// for numbers that may not come from it. Code that holds an index gets the name by subscripting
// the array, which does no checking of its own, so isFontIndex belongs before the lookup whenever
// the index comes from outside. Everything here is a compile-time constant with no state to set
// up.
inline constexpr std::array<std::string_view, 52> fontTable = {"Albertus Extra Bold",
                                                               "Arial",
                                                               "Albertus Medium",
                                                               "Antique Olive",
                                                               "Arial Black",
                                                               "Arial Narrow",
                                                               "Arial Unicode MS",
                                                               "Batang",
                                                               "Book Antiqua",
                                                               "Bookman Old Style",
                                                               "Century",
                                                               "Century Gothic",
                                                               "CG Times",
                                                               "Comic Sans MS",
                                                               "Courier",
                                                               "Courier New",
                                                               "Estrangelo Edessa",
                                                               "Franklin Gothic Medium",
                                                               "Garamond",
                                                               "Gautami",
                                                               "Georgia",
                                                               "Haettenschweiler",
                                                               "Impact",
                                                               "Latha",
                                                               "Letter Gothic",
                                                               "Lucida Console",
                                                               "Lucida Sans Unicode",
                                                               "Mangal",
                                                               "Marlett",
                                                               "Microsoft Sans Serif",
                                                               "Monotype Corsiva",
                                                               "MS Mincho",
                                                               "MS Outlook",
                                                               "MT Extra",
                                                               "MV Boli",
                                                               "Palatino Linotype",
                                                               "Raavi",
                                                               "Shruti",
                                                               "SimSun",
                                                               "Sylfaen",
                                                               "Symbol",
                                                               "Tahoma",
                                                               "Times New Roman",
                                                               "Trebuchet MS",
                                                               "Tunga",
                                                               "Univers",
                                                               "Univers Condensed",
                                                               "Verdana",
                                                               "Webdings",
                                                               "Wingdings",
                                                               "Wingdings 2",
                                                               "Wingdings 3"};

// The position of "Times New Roman" counted from 0. Nothing ties the number to the name, so a
// change to the entries before it must change this constant as well.
inline constexpr int32_t timesNewRoman = 42;

// Accepts 0 to 51. The size is cast to a signed type so that the comparison stays signed, and the
// test for negative values comes first, so an index of -1 is refused rather than wrapped round to
// a huge unsigned one.
inline constexpr bool isFontIndex(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(fontTable.size());
}

} // namespace kestro
