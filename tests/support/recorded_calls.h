// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Recording what a drawing routine does, starting from a known caller's pen and brush.
#pragma once

#include "core/render/recording_surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kestro::test {

using Lines = std::vector<std::string>;

/// What the caller had selected before the routine ran.
inline const std::string callerPen = "SelectPen solid 7 1,2,3";
inline const std::string callerBrush = "SelectBrush solid 4,5,6";

/// The calls `draw` makes, with the caller's pen and brush selected first.
inline Lines record(const std::function<void(Surface&)>& draw) {
    RecordingSurface s;
    s.selectPen(Pen::solid(7, {1, 2, 3}));
    s.selectBrush(Brush::solid({4, 5, 6}));
    s.clear();
    draw(s);
    return s.take();
}

struct RecordedCase {
    const char* name;
    std::function<void(Surface&)> draw;
    Lines expected;
};

inline void expectAll(const std::vector<RecordedCase>& cases) {
    for (const RecordedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(record(c.draw), c.expected);
    }
}

} // namespace kestro::test
