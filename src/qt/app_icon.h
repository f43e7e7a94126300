// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The program's icon, the scalable picture that is also installed for the desktop.
#pragma once

#include <QIcon>

namespace kestro {

/// The icon drawn from its picture at the sizes window frames and task bars ask for.
QIcon applicationIcon();

} // namespace kestro
