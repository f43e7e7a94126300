// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/session.h"

#include "canvas_harness.h"
#include "core/canvas/hover.h"
#include "core/canvas/keyboard.h"
#include "core/canvas/select_tool.h"
#include "core/canvas/tools.h"
#include "core/canvas/view_state.h"
#include "core/commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestro::test {
namespace {

// Tests the Session, which owns the drawing, the application and view state and the undo history,
// and links them to a host and a measuring surface. Changes reach the drawing through edit, which
// records a step and applies the returned EditResult, through replaceDocument, which starts the
// history again, or through mouse and key input handled by the current tool. The Editor fixture
// holds one session with its host and gives short names to the session's state. The tests read the
// outcome from the document, the overlay mode and the host's count of invalidations.
struct Editor {
    CommandHost host;
    RecordingSurface measure;
    // Takes host and measure by name, so both must be declared above it: members are built in the
    // order of declaration and destroyed in reverse.
    Session session{host, measure};
    // These references are bound once. Tests go on using doc after replaceDocument, so the session
    // has to change its document in place and not swap in another object.
    const Document& doc = session.document();
    AppState& app = session.app();
    ViewState& view = session.view();
};

struct ApplyCase {
    const char* name;
    EditResult result;
    // The overlay mode expected afterwards. The test starts from Gesture, so Gesture here means
    // that the result left the mode alone.
    Overlay overlay;
    int invalidations;
};

class SessionApply : public testing::TestWithParam<ApplyCase> {};

TEST_P(SessionApply, TakesOnlyWhatTheResultSets) {
    const ApplyCase& c = GetParam();
    Editor e;
    e.view.overlayMode = Overlay::Gesture;
    e.session.apply(c.result);
    EXPECT_EQ(e.view.overlayMode, c.overlay);
    EXPECT_EQ(e.host.invalidations, c.invalidations);
    // Steps are recorded by edits only.
    EXPECT_FALSE(e.session.modified());
    EXPECT_EQ(e.session.undoable(), Change::None);
}

INSTANTIATE_TEST_SUITE_P(
    Results, SessionApply,
    testing::Values(ApplyCase{"Nothing", {}, Overlay::Gesture, 0},
                    ApplyCase{"Step", {.change = Change::Draw}, Overlay::Gesture, 0},
                    ApplyCase{"Overlay", {.overlay = Overlay::Suppressed}, Overlay::Suppressed, 0},
                    ApplyCase{"Repaint", {.repaint = true}, Overlay::Gesture, 1},
                    ApplyCase{"OverlayAndRepaint", repaintWith(Overlay::Shown), Overlay::Shown, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EditResult, LaterStepsWinAndRepaintsAddUp) {
    struct Row {
        // The expected value of first.then(later). A change or overlay set in later replaces the
        // one in first, an unset one leaves it, and a repaint asked for by either is kept.
        EditResult first, later, combined;
    };
    const std::vector<Row> rows = {
        {{.change = Change::Draw}, {}, {.change = Change::Draw}},
        {{.change = Change::Draw}, {.change = Change::Delete}, {.change = Change::Delete}},
        {repaintWith(Overlay::Gesture),
         {.overlay = Overlay::Suppressed},
         repaintWith(Overlay::Suppressed)},
        {{.overlay = Overlay::Shown}, {.repaint = true}, repaintWith(Overlay::Shown)},
        {{},
         {.change = Change::Cut, .overlay = Overlay::Shown},
         {.change = Change::Cut, .overlay = Overlay::Shown}},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        // Works on a copy, since the rows are const.
        EditResult r = rows[i].first;
        EXPECT_EQ(r.then(rows[i].later), rows[i].combined) << i;
    }
}

TEST(Session, AnEditWorksOnTheDrawingWithTheSessionsValuesAndIsApplied) {
    Editor e;
    e.app.currentTool = Tool::SingleBond;
    e.app.language = Russian;
    e.app.drawingColor = {1, 2, 3};
    e.session.settings().width = 4.0f;
    e.session.edit([&](EditContext& ctx) {
        // Addresses are compared, not values: the edit must work on the session's own document,
        // settings and host, or its changes would be lost when it returns.
        EXPECT_EQ(&ctx.doc, &e.doc);
        EXPECT_EQ(&ctx.settings, &e.session.settings());
        EXPECT_EQ(&ctx.host, &e.host);
        EXPECT_EQ(ctx.tool, Tool::SingleBond);
        EXPECT_EQ(ctx.language, Russian);
        EXPECT_EQ(ctx.drawingColor, (Rgb{1, 2, 3}));
        addAtom(ctx.doc, 10, 20);
        // Each field has its own effect below: change makes the step undoable, overlay sets the
        // view's mode, and repaint causes one invalidation.
        return EditResult{.change = Change::Draw, .overlay = Overlay::Suppressed, .repaint = true};
    });
    EXPECT_EQ(e.doc.atomCount, 1);
    EXPECT_TRUE(e.session.modified());
    EXPECT_EQ(e.session.undoable(), Change::Draw);
    EXPECT_EQ(e.view.overlayMode, Overlay::Suppressed);
    EXPECT_EQ(e.host.invalidations, 1);
}

TEST(Session, ReplacingTheDrawingStartsTheHistoryAfresh) {
    Editor e;
    // Leaves something to undo and asks for no repaint, so the invalidation count is still 0
    // before the drawing is replaced.
    e.session.edit([](EditContext& ctx) {
        addAtom(ctx.doc, 10, 20);
        return EditResult{.change = Change::Draw};
    });
    ASSERT_TRUE(e.session.modified());
    e.session.replaceDocument([](Document& doc) { resetStore(doc); });
    EXPECT_TRUE(isEmpty(e.doc));
    EXPECT_FALSE(e.session.modified());
    EXPECT_EQ(e.session.undoable(), Change::None);
    // Undo reports that there is nothing to take back, and the drawing stays empty. If the old
    // history had survived, the atom would return here.
    EXPECT_FALSE(e.session.undo());
    EXPECT_TRUE(isEmpty(e.doc));
    // at() throws when the entry is missing, so this also proves that replacing the drawing told
    // the host to disable Undo.
    EXPECT_FALSE(e.host.commands.at(cmd::Undo));
    EXPECT_EQ(e.view.overlayMode, Overlay::Shown);
    // Replacing the drawing does not repaint by itself; a caller that needs a repaint has to ask
    // for it.
    EXPECT_EQ(e.host.invalidations, 0);
}

TEST(Session, TheDrawWindowsMouseDrawsWithTheCurrentTool) {
    Editor e;
    e.app.currentTool = Tool::SingleBond; // single bond
    e.app.drawingColor = {10, 20, 30};
    e.session.pointerMove(100, 100);
    e.session.press(100, 100);
    EXPECT_FALSE(e.session.modified()); // nothing is drawn before the release
    e.session.release();
    ASSERT_EQ(e.doc.bondCount, 1);
    // Green is the middle value of {10, 20, 30}, so the bond got its colour from the application
    // state.
    EXPECT_EQ(e.doc.bonds[0].colorg, 20);
    EXPECT_EQ(e.view.overlayMode, Overlay::Suppressed);
    EXPECT_GT(e.host.invalidations, 0);
    EXPECT_FALSE(e.session.canvas().tools.buttonDown);

    // Far from the first bond, so it becomes a separate one. It also shows that the tool is ready
    // for a new gesture after the first release.
    e.session.pointerMove(300, 300);
    e.session.press(300, 300);
    e.session.release();
    EXPECT_EQ(e.doc.bondCount, 2);
    EXPECT_TRUE(e.session.modified());
    expectConsistent(e.doc);
}

TEST(Session, KeysScrollTheSessionsView) {
    Editor e;
    e.app.currentTool = Tool::Select;
    e.view.viewHeight = 800;
    // Set to something other than Shown, so that the key press can be seen to change it.
    e.view.overlayMode = Overlay::Suppressed;
    e.session.key(vk::down);
    // One press of the down key scrolls by 10 and asks for one repaint.
    EXPECT_EQ(e.view.scrollY, 10);
    EXPECT_EQ(e.view.overlayMode, Overlay::Shown);
    EXPECT_EQ(e.host.invalidations, 1);
}

TEST(Session, TheLabelToolOpensTheSessionsDialogOnTheDrawing) {
    for (const bool confirmed : {true, false}) {
        Editor e;
        e.app.currentTool = Tool::Label;
        e.view.overlayMode = Overlay::Gesture;
        std::vector<LabelDialogRequest> requests;
        // Stands in for the real dialog: it receives the session's own document, adds the label
        // itself and returns whether the user confirmed. The return value alone tells the session
        // whether to update the view.
        e.session.setLabelDialog([&](Document& doc, const LabelDialogRequest& request) {
            EXPECT_EQ(&doc, &e.doc);
            requests.push_back(request);
            if (confirmed) addLabel(doc, 50, 60, 70, 74);
            return confirmed;
        });
        e.session.press(50, 60);
        e.session.release();
        // A press and release together must open the dialog once, not once for each event.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0], (LabelDialogRequest{50, 60, LabelDialogMode::New, -1, -1}));
        EXPECT_EQ(e.doc.labelCount, confirmed ? 1 : 0);
        // A cancelled dialog leaves the overlay mode as it was and causes no repaint.
        EXPECT_EQ(e.view.overlayMode, confirmed ? Overlay::Suppressed : Overlay::Gesture);
        EXPECT_EQ(e.host.invalidations, confirmed ? 1 : 0);
    }
}

TEST(Session, WithoutALabelDialogTheLabelToolDoesNothing) {
    Editor e;
    // No callback has been set, so the tool must check for one before calling it; an empty
    // std::function throws when called.
    e.app.currentTool = Tool::Label;
    e.session.press(50, 60);
    e.session.release();
    EXPECT_TRUE(isEmpty(e.doc));
    EXPECT_EQ(e.host.invalidations, 0);
}

} // namespace
} // namespace kestro::test

namespace kestro::test {
namespace {

// The session's hit test looks at the drawing through its index: every edit, a move by the
// select tool's drag included, keeps the index in step, and hovering leaves it as it is.
TEST(SessionIndex, HoverFindsEntriesWhereEditsLeftThem) {
    Editor e;
    e.app.currentTool = Tool::Select;
    e.session.replaceDocument([](Document& doc) { addAtom(doc, 100, 100, Element::N); });
    e.session.pointerMove(100, 100);
    EXPECT_EQ(e.session.canvas().hover.kind, HoverKind::Atom);
    // Moves the atom directly and returns an empty result, so the index has to be brought up to
    // date after every edit, not only after those that report a change.
    e.session.edit([](EditContext& ctx) {
        ctx.doc.atoms[0].x = 300;
        ctx.doc.atoms[0].y = 300;
        return EditResult{};
    });
    // Goes over an empty place first, so that the hover is cleared and the next move has to find
    // the atom through the index.
    e.session.pointerMove(10, 10);
    e.session.pointerMove(300, 300);
    EXPECT_EQ(e.session.canvas().hover.kind, HoverKind::Atom);
    // The old place must give nothing, or a stale entry would still be in the index.
    e.session.pointerMove(100, 100);
    EXPECT_EQ(e.session.canvas().hover.kind, HoverKind::None);
    // The whole content changes at once, so the index must be built again for the new atom.
    e.session.replaceDocument([](Document& doc) {
        resetStore(doc);
        addAtom(doc, 500, 500);
    });
    e.session.pointerMove(500, 500);
    EXPECT_EQ(e.session.canvas().hover.kind, HoverKind::Atom);
}

} // namespace
} // namespace kestro::test
