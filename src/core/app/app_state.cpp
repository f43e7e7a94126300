// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/app_state.h"

namespace kestro {

// Starting from 0, the seventh call brings the count to 7; later calls change nothing, so it
// cannot overflow.
void countTick(AppState& app) {
    if (app.ticks < lastTick) ++app.ticks;
}

std::string documentTitle(std::string_view path) {
    std::string title(mainTitle);
    title += " - [";
    title += path;
    title += ']';
    return title;
}

} // namespace kestro
