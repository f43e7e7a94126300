// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Command ids, shared by the menus, the toolbar, the accelerators and other windows.
#pragma once

#include <array>
#include <cstdint>

namespace kestro::cmd {

// File
inline constexpr int32_t New = 32772;
inline constexpr int32_t Open = 32771;
inline constexpr int32_t Close = 32798;
inline constexpr int32_t Save = 32788;
inline constexpr int32_t SaveAs = 32789;
inline constexpr int32_t Print = 32792;
inline constexpr int32_t Properties = 32819;
inline constexpr int32_t Exit = 105;
// Edit
inline constexpr int32_t Undo = 32870;
inline constexpr int32_t Redo = 32871;
inline constexpr int32_t Cut = 32793;
inline constexpr int32_t Copy = 32794;
inline constexpr int32_t Paste = 32795;
inline constexpr int32_t SelectAll = 32784;
inline constexpr int32_t DeselectAll = 32813;
// View
inline constexpr int32_t Kestrobar = 32773;
inline constexpr int32_t StatusBar = 32802;
inline constexpr int32_t DrawWindow = 32780;
// View: zoom
inline constexpr int32_t ZoomIn = 32840;
inline constexpr int32_t ZoomOut = 32841;
inline constexpr int32_t ActualSize = 32842;
inline constexpr int32_t FitPage = 32843;
inline constexpr int32_t FitDrawing = 32844;
// Options
inline constexpr int32_t Settings = 32796;
inline constexpr int32_t AcsStyle = 32850; ///< the ACS 1996 document style
inline constexpr int32_t English = 32785;
inline constexpr int32_t Russian = 32786;
// Color
inline constexpr int32_t Black = 32822;
inline constexpr int32_t Yellow = 32831;
inline constexpr int32_t Magenta = 32824;
inline constexpr int32_t Red = 32825;
inline constexpr int32_t Cyan = 32826;
inline constexpr int32_t Green = 32827;
inline constexpr int32_t Blue = 32828;
inline constexpr int32_t White = 32829;
inline constexpr int32_t OtherColor = 32830;
// Help
inline constexpr int32_t Browse = 32807;
inline constexpr int32_t WebSite = 32808;
inline constexpr int32_t About = 104;
// The recent documents listed in the File menu, newest first
inline constexpr int32_t RecentFile = 32900;
inline constexpr int32_t recentFileCount = 8;
// Edit: chemistry. Molecule Info opens the statistics dialog.
inline constexpr int32_t CopySmiles = 32860;
inline constexpr int32_t CleanUp = 32861;
inline constexpr int32_t Statistics = 32781;

/// The zoom commands, in the order of the View menu.
inline constexpr std::array<int32_t, 5> zoomCommands = {ZoomIn, ZoomOut, ActualSize, FitPage,
                                                        FitDrawing};

/// The Color items by colour index (0 Black ... 8 Other).
inline constexpr std::array<int32_t, 9> colors = {Black, Yellow, Magenta, Red,       Cyan,
                                                  Green, Blue,   White,   OtherColor};

} // namespace kestro::cmd
