// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/tool_state.h"

namespace kestro {

// Sets one flag per tool, tool n in slot n - 1; enabling leaves the last number off, and lookup
// checks the range first.
void enableTools(ToolState& tools) {
    tools.enabled.fill(1);
    tools.enabled[toolCount - 1] = 0;
}

void disableTools(ToolState& tools) {
    tools.enabled.fill(0);
}

bool isToolEnabled(const ToolState& tools, int32_t tool) {
    return tool >= 1 && tool <= toolCount && tools.enabled[static_cast<size_t>(tool - 1)] != 0;
}

} // namespace kestro
