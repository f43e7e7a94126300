// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/frame_layout.h"
#include "core/canvas/template_store.h"
#include "core/commands.h"
#include "core/model/store.h"
#include "core/ui/kestrobar_table.h"
#include "qt/draw_window.h"
#include "qt/kestrobar.h"
#include "qt/main_window.h"
#include "qt/menus.h"
#include "qt/status_bar.h"
#include "support/editor_fixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QTest>

#include <memory>
#include <string>

namespace kestro {
namespace {

using SelectionGuiTest = test::EditorTest;

// Draws one bond in the editor, then checks how selecting it changes the document, the menus, the
// cursor and the status text. Atoms are found by index and by position, so a move shows as the
// same index at a new place.
TEST_F(SelectionGuiTest, AClickSelectsABondAndADragMovesIt) {
    pick(Tool::SingleBond);
    click({100, 100});
    ASSERT_EQ(doc().atomCount, 2);
    pick(Tool::Select);
    click({100, 100});
    EXPECT_TRUE(doc().atoms[0].selected && doc().atoms[1].selected);
    EXPECT_TRUE(isEnabled(w->commands(), cmd::Copy));
    EXPECT_TRUE(w->menus().action(cmd::Cut)->isEnabled());

    drag({100, 100}, {130, 100});
    // The click put atom 1 at 25 below atom 0. Dragging by 30 in x therefore takes (100, 100) to
    // (130, 100) and (100, 125) to (130, 125), with nothing left behind.
    EXPECT_EQ(atomAt(130, 100), 0);
    EXPECT_EQ(atomAt(130, 125), 1);
    EXPECT_EQ(atomAt(100, 100), -1);
    EXPECT_EQ(canvas()->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(SelectionGuiTest, SelectAllAndDeselectAllEnableAndGreyTheCommands) {
    pick(Tool::SingleBond);
    click({100, 100});
    pick(Tool::Select);
    const Menus& m = w->menus();
    // Checked before Select All, so that the later enabled state is known to come from the
    // command.
    EXPECT_FALSE(m.action(cmd::DeselectAll)->isEnabled());
    m.action(cmd::SelectAll)->trigger();
    EXPECT_TRUE(doc().atoms[0].selected && doc().atoms[1].selected);
    for (const int32_t id : {cmd::Copy, cmd::Cut, cmd::DeselectAll})
        EXPECT_TRUE(m.action(id)->isEnabled()) << id;
    EXPECT_EQ(w->status()->text(statusMessagePart), QStringLiteral("Move mouse to move structure"));

    m.action(cmd::DeselectAll)->trigger();
    EXPECT_FALSE(doc().atoms[0].selected || doc().atoms[1].selected);
    for (const int32_t id : {cmd::Copy, cmd::Cut, cmd::DeselectAll})
        EXPECT_FALSE(m.action(id)->isEnabled()) << id;
    EXPECT_EQ(w->view().overlayMode, Overlay::Shown);
}

} // namespace
} // namespace kestro
