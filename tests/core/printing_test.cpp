// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/printer_margins.h"
#include "core/render/print_drawing.h"

#include "core/app/settings.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace kestro {
namespace {

struct MarginCase {
    std::optional<Sheet> sheet;
    int32_t x, y;
};

TEST(PrinterMargins, ScaleTheOffsetBy830And1170) {
    const MarginCase cases[] = {
        {Sheet{4960, 7016, 100, 100}, 16, 16},    // 100 × 830 / 4960 = 16.7
        {Sheet{4960, 7016, 150, 300}, 25, 50},    // 25.1, 50.02
        {Sheet{8270, 11690, 827, 1169}, 83, 117}, // 830 and 1170, not 827 and 1169
        {Sheet{4960, 7016, 0, 0}, 0, 0},
        {Sheet{0, 7016, 100, 100}, 0, 0}, // a sheet of no size
        {std::nullopt, 0, 0},             // no default printer
    };
    for (const MarginCase& c : cases) {
        const PrinterMargins m = printerMargins(c.sheet);
        EXPECT_EQ(m.x, c.x);
        EXPECT_EQ(m.y, c.y);
    }
}

/// A print job that draws into a recording.
class RecordingJob : public PrintJob {
  public:
    RecordingJob(RecordingSurface& s, Sheet sheet) : surface_(s), sheet_(sheet) {}
    Surface& surface() override { return surface_; }
    Sheet sheet() const override { return sheet_; }

  private:
    RecordingSurface& surface_;
    Sheet sheet_;
};

Document oneBondAt100() {
    Document d;
    for (const float x : {100.f, 200.f}) {
        ensureHeadroom(d);
        Atom& a = d.atoms[size_t(appendAtom(d))];
        a.type = Element::C;
        a.x = x;
        a.y = 100.f;
    }
    EXPECT_TRUE(addBond(d, 0, 1, 1, 0, 1.3f, 1.0f, 0, 0, 0));
    return d;
}

TEST(PrintDrawing, CancelledDialogPrintsNothing) {
    test::FakeHost host;
    printDrawing(host, oneBondAt100(), Settings{});
    EXPECT_EQ(host.printDialogs, 1);
    EXPECT_TRUE(host.messages.empty());
}

TEST(PrintDrawing, ThePageGoesOntoTheSheetFromItsCorner) {
    test::FakeHost host;
    RecordingSurface s;
    host.printJobs.push_back(std::make_unique<RecordingJob>(s, Sheet{4960, 7016, 100, 100}));
    Settings settings;
    settings.drawGrid = true;
    printDrawing(host, oneBondAt100(), settings);
    EXPECT_EQ(host.printDialogs, 1);
    const auto& lines = s.lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "SetMapMode isotropic");
    EXPECT_EQ(lines[1], "SetWindowExt 8270 11690");
    EXPECT_EQ(lines[2], "SetViewportExt 4960 7016");
    // The origin is trunc(100 × 827 / 4960) = 16 units: the bond starts 84 units into the
    // printable area, 100 from the sheet's edge.
    const auto moves = s.linesStartingWith("MoveTo ");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.front().rfind("MoveTo 840 ", 0), 0u) << moves.front();
    // No grid and no page border on paper: the one bond is the only line drawn.
    EXPECT_EQ(moves.size(), 1u);
}

} // namespace
} // namespace kestro
