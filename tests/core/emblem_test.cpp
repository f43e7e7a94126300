// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/emblem.h"

#include "core/render/recording_surface.h"

#include <gtest/gtest.h>

namespace kestro {
namespace {

TEST(Emblem, WhiteBoxRingOfThreeDoubleBondsAndTheName) {
    RecordingSurface s;
    drawEmblem(s, 400, 120);
    EXPECT_EQ(s.lines().front(), "SelectPen stock-null");
    EXPECT_EQ(s.linesStartingWith("Rectangle"), std::vector<std::string>{"Rectangle 0 0 401 121"});
    // Six bond lines and three inner lines.
    EXPECT_EQ(s.linesStartingWith("LineTo").size(), 9u);
    EXPECT_EQ(s.linesStartingWith("TextOut"),
              std::vector<std::string>{"TextOut 114 47 \"Kestrobel\""});
    // The surface is left as it was found.
    EXPECT_EQ(s.pen(), Pen::stockBlack());
    EXPECT_EQ(s.brush(), Brush::stockWhite());
    EXPECT_EQ(s.font(), Font{});
    EXPECT_EQ(s.bkMode(), BkMode::Opaque);
}

TEST(Emblem, NameShrinksToTheWidth) {
    RecordingSurface s;
    // 9 bytes of 15 units at height 26 need 135; 74 are left beside the ring.
    drawEmblem(s, 200, 120);
    EXPECT_EQ(s.linesStartingWith("TextOut"),
              std::vector<std::string>{"TextOut 114 53 \"Kestrobel\""});
    EXPECT_EQ(s.linesStartingWith("SelectFont \"Arial\" 14 700").size(), 1u);
}

} // namespace
} // namespace kestro
