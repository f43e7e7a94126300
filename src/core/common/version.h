// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The program's version. Its one source is the project VERSION in CMakeLists.txt, which
/// the build passes on as KESTRO_VERSION.
#pragma once

#include <string_view>

#ifndef KESTRO_VERSION
#error "KESTRO_VERSION is defined by the build for every target that links kestro_core"
#endif

namespace kestro {

inline constexpr std::string_view programVersion = KESTRO_VERSION;
/// "Kestrobel 2.6": what --version prints, the PDF creator, the head of the What is new? page.
inline constexpr std::string_view programNameAndVersion = "Kestrobel " KESTRO_VERSION;

} // namespace kestro
