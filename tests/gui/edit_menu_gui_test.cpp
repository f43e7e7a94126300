// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"
#include "core/model/store.h"
#include "core/ui/kestrobar_table.h"
#include "qt/draw_window.h"
#include "qt/kestrobar.h"
#include "qt/main_window.h"
#include "qt/menus.h"
#include "qt/status_bar.h"
#include "qt/system_clipboard.h"
#include "support/editor_fixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QCursor>
#include <QMimeData>
#include <QTest>

#include <memory>
#include <string>

namespace kestro {
namespace {

// These tests trigger the menu actions of a running editor and check what follows in the document,
// the clipboard, the settings file and the enabled or checked state of the actions. A drawn bond
// is the usual material: it is selected, copied or cut, and pasted back. Choosing a command
// requires its action to exist and be enabled, because triggering a disabled action does nothing
// and the failure would surface only later. The plain state queries skip that check, so they need
// an id that has an action.
class EditMenuTest : public test::EditorTest {
  protected:
    bool enabled(int32_t id) const { return w->menus().action(id)->isEnabled(); }
    bool checked(int32_t id) const { return w->menus().action(id)->isChecked(); }
    void choose(int32_t id) {
        QAction* a = w->menus().action(id);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << id;
        a->trigger();
    }

    /// A single bond drawn with a click at (x, y).
    void drawBond(int32_t x, int32_t y) {
        pick(Tool::SingleBond);
        click({x, y});
    }
};

TEST_F(EditMenuTest, CopyAndPasteDoubleTheDrawing) {
    drawBond(100, 100);
    ASSERT_EQ(doc().atomCount, 2);
    EXPECT_FALSE(enabled(cmd::Paste));
    // Nothing is selected after drawing, so there is nothing to copy.
    EXPECT_FALSE(enabled(cmd::Copy));

    choose(cmd::SelectAll);
    choose(cmd::Copy);
    EXPECT_TRUE(enabled(cmd::Paste));
    EXPECT_FALSE(enabled(cmd::Copy)); // Copy ends the selection
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->data(QString::fromLatin1(emfMimeType)).startsWith("\x01\x00\x00\x00"));
    EXPECT_TRUE(data->hasImage());

    choose(cmd::Paste);
    EXPECT_EQ(doc().atomCount, 4);
    EXPECT_EQ(doc().bondCount, 2);
    // Pasted atoms follow the old ones in the list, at indexes 2 and 3, and become the selection;
    // that is why Copy is enabled again below. They are moved by 10 so as not to cover the
    // originals.
    EXPECT_TRUE(doc().atoms[2].selected && doc().atoms[3].selected);
    EXPECT_FLOAT_EQ(doc().atoms[2].x, doc().atoms[0].x + 10);
    EXPECT_TRUE(enabled(cmd::Copy));
    EXPECT_TRUE(w->modified());
}

TEST_F(EditMenuTest, CutTakesTheSelectionAwayAndPasteBringsItBack) {
    drawBond(100, 100);
    choose(cmd::SelectAll);
    choose(cmd::Cut);
    EXPECT_EQ(doc().atomCount, 0);
    // The selection went with the atoms, so Cut has nothing left to act on.
    EXPECT_FALSE(enabled(cmd::Cut));
    choose(cmd::Paste);
    EXPECT_EQ(doc().atomCount, 2);
    EXPECT_EQ(doc().bondCount, 1);
}

TEST_F(EditMenuTest, TheClipboardOutlivesTheDocument) {
    drawBond(100, 100);
    choose(cmd::SelectAll);
    choose(cmd::Copy);
    choose(cmd::New);
    // Makes sure that the atoms counted at the end come from the paste alone.
    ASSERT_EQ(doc().atomCount, 0);
    EXPECT_TRUE(enabled(cmd::Paste));
    choose(cmd::Paste);
    EXPECT_EQ(doc().atomCount, 2);
}

TEST_F(EditMenuTest, RedMakesTheNextBondRed) {
    EXPECT_TRUE(checked(cmd::Black));
    choose(cmd::Red);
    EXPECT_TRUE(checked(cmd::Red));
    EXPECT_FALSE(checked(cmd::Black));
    drawBond(100, 100);
    ASSERT_EQ(doc().bondCount, 1);
    // The colour is stored in the bond, one number per channel, and comes from the choice made
    // before drawing.
    EXPECT_EQ(doc().bonds[0].colorr, 255);
    EXPECT_EQ(doc().bonds[0].colorg, 0);
    EXPECT_EQ(doc().bonds[0].colorb, 0);
}

TEST_F(EditMenuTest, OtherCancelledKeepsTheCheck) {
    choose(cmd::Blue);
    choose(cmd::OtherColor);
    ASSERT_EQ(dialogs.colorDialogs.size(), 1u);
    // The dialog opens with the current colour, here the blue chosen just before.
    EXPECT_EQ(dialogs.colorDialogs[0], (Rgb{0, 0, 255}));
    EXPECT_TRUE(checked(cmd::Blue));
    // A checkable action checks itself when triggered, so a cancelled choice has to hand the check
    // back.
    EXPECT_FALSE(checked(cmd::OtherColor));
}

TEST_F(EditMenuTest, TheStatusBarTogglesAndIsRemembered) {
    ASSERT_NE(w->status(), nullptr);
    EXPECT_TRUE(checked(cmd::StatusBar));
    // Measured with the bar shown: the height must grow without it and return to exactly this
    // value.
    const int withBar = w->drawWindow()->height();

    choose(cmd::StatusBar);
    EXPECT_EQ(w->status(), nullptr);
    EXPECT_FALSE(checked(cmd::StatusBar));
    EXPECT_NE(test::readFile(home.file("kestro.ini")).find("StatusBar=0"), std::string::npos);
    EXPECT_GT(w->drawWindow()->height(), withBar);

    choose(cmd::StatusBar);
    ASSERT_NE(w->status(), nullptr);
    // Qt keeps a child widget hidden if it is created after its parent was shown, until it is
    // shown itself; existing is therefore not enough.
    EXPECT_TRUE(w->status()->isVisible());
    EXPECT_TRUE(checked(cmd::StatusBar));
    EXPECT_NE(test::readFile(home.file("kestro.ini")).find("StatusBar=1"), std::string::npos);
    EXPECT_EQ(w->drawWindow()->height(), withBar);
}

TEST_F(EditMenuTest, TheKestrobarToggles) {
    choose(cmd::Kestrobar);
    // Switched off, the bar is gone and not just hidden, so pointers to it must be fetched again
    // after a toggle.
    EXPECT_EQ(w->kestrobar(), nullptr);
    EXPECT_FALSE(checked(cmd::Kestrobar));
    choose(cmd::Kestrobar);
    ASSERT_NE(w->kestrobar(), nullptr);
    EXPECT_TRUE(w->kestrobar()->isVisible());
    EXPECT_TRUE(checked(cmd::Kestrobar));
    drawBond(100, 100); // the new one chooses tools
    EXPECT_EQ(doc().bondCount, 1);
}

} // namespace
} // namespace kestro
