// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/resize.h"

#include "canvas_harness.h"

#include <gtest/gtest.h>

#include <string>

namespace kestro::test {
namespace {

// Handles are numbered from 1, so pullHandle subtracts 1 to index the selection's array.
constexpr int32_t rightMiddle = 3, bottomMiddle = 5, bottomRight = 9;

/// Drags the handle from its centre by (dx, dy), leaving the button down.
void pullHandle(Canvas& c, int32_t handle, int32_t dx, int32_t dy) {
    // The centre is worked out before the first move, because the handles shift with the box
    // during the drag.
    const Box& h = c.state.selection.handles[at(handle - 1)];
    const int32_t x = (h.left + h.right) / 2, y = (h.top + h.bottom) / 2;
    c.move(x, y);
    c.press(x, y);
    c.move(x + dx, y + dy);
}

/// Two bonded atoms, (100, 100) and (150, 100), selected by a click: the box is
/// (85, 90)-(165, 110).
struct Pair : Canvas {
    explicit Pair(bool changeWidth = false, bool labelled = false) {
        settings.changeWidthOnResize = changeWidth;
        addAtom(doc, 100, 100);
        addAtom(doc, 150, 100);
        addPlainBond(doc, 0, 1);
        // A rate other than 1 makes scaling visible: doubled it is 3.0, left alone it stays 1.5.
        doc.bonds[0].rate = 1.5f;
        if (labelled) addLabel(doc, 96, 92, 104, 104, 0);
        click(150, 100);
    }
    void pull(int32_t handle, int32_t dx, int32_t dy) { pullHandle(*this, handle, dx, dy); }
};

TEST(Resize, StartsFromTheClickedPairsBox) {
    Pair p;
    EXPECT_EQ(p.state.selection.box, (Box{85, 90, 165, 110}));
}

struct ScaleCase {
    int32_t handle, dx, dy;
    bool changeWidth;
    float x0, y0, x1, y1, rate, width;
    int32_t right, bottom; ///< the box while the button is held
};

// An atom keeps its share of the distance from the fixed edge. With the left edge at 85 and the
// width going from 80 to 160, the factor is 2, so x = 100 becomes 85 + 15 * 2 = 115 and x = 150
// becomes 85 + 65 * 2 = 215.
TEST(Resize, HandlesScaleAboutTheOppositeEdge) {
    // Dragging by -160 puts the right edge at 5, a factor of (5 - 85) / 80 = -1, hence 70 and 20.
    // The box follows the pointer even where the corner's smaller factor holds the atoms back: 325
    // against 215. Rate grows only with a corner, and width only with a corner and the setting on.
    const ScaleCase cases[] = {
        // The right edge moves out by the box width: x doubles about the left edge.
        {rightMiddle, 80, 0, false, 115, 100, 215, 100, 1.5f, 1.3f, 245, 110},
        {rightMiddle, 80, 0, true, 115, 100, 215, 100, 1.5f, 1.3f, 245, 110},
        // Past the left edge the pair is mirrored about it.
        {rightMiddle, -160, 0, false, 70, 100, 20, 100, 1.5f, 1.3f, 5, 110},
        {bottomMiddle, 0, 20, true, 100, 110, 150, 110, 1.5f, 1.3f, 165, 130},
        // A corner takes the smaller factor for both axes: 2, not 3.
        {bottomRight, 160, 20, false, 115, 110, 215, 110, 3.0f, 1.3f, 325, 130},
        {bottomRight, 80, 20, true, 115, 110, 215, 110, 3.0f, 2.6f, 245, 130},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "handle " << c.handle << " by " << c.dx << ", " << c.dy
                                        << (c.changeWidth ? " changing width" : ""));
        Pair p(c.changeWidth);
        p.pull(c.handle, c.dx, c.dy);
        EXPECT_FLOAT_EQ(p.doc.atoms[0].x, c.x0);
        EXPECT_FLOAT_EQ(p.doc.atoms[0].y, c.y0);
        EXPECT_FLOAT_EQ(p.doc.atoms[1].x, c.x1);
        EXPECT_FLOAT_EQ(p.doc.atoms[1].y, c.y1);
        EXPECT_FLOAT_EQ(p.doc.bonds[0].rate, c.rate);
        EXPECT_FLOAT_EQ(p.doc.bonds[0].width, c.width);
        // These are checked before the release, while the box still follows the pointer.
        EXPECT_EQ(p.state.selection.box.right, c.right);
        EXPECT_EQ(p.state.selection.box.bottom, c.bottom);
        EXPECT_EQ(p.host.status[0], "Move mouse to change size");
        // Releasing a corner can ask a question, so an answer is queued first. No leaves the
        // settings as they are.
        p.host.answers.push_back(MessageAnswer::No);
        p.release();
        EXPECT_FALSE(p.state.selection.resizing);
        expectConsistent(p.doc);
    }
}

// On release the box is fitted to the atoms again: 115 and 215 with a margin of 15 give 100 to
// 230, not the dragged 85 to 245. The second drag must scale from that new box.
TEST(Resize, SecondResizeStartsFromTheFirst) {
    Pair p;
    p.pull(rightMiddle, 80, 0);
    p.release();
    p.pull(rightMiddle, 10, 0);
    // The new box (100, 90)-(230, 110) grows by 10 of its 130.
    EXPECT_FLOAT_EQ(p.doc.atoms[1].x, (215.0f - 100) * (140.0f / 130) + 100);
}

struct RememberCase {
    int32_t handle;
    bool remember;
    int32_t language;
    std::vector<MessageAnswer> answers;
    std::string question;
    float length, width;
};

// Both axes double, so the atoms 50 apart end up 100 apart and the width goes from 1.3 to 2.6. Yes
// makes these the settings for new bonds; No, the option switched off or a side handle leaves 25
// and 1.3.
TEST(Resize, CornerResizeOffersTheNewBondSize) {
    const RememberCase cases[] = {
        {bottomRight,
         true,
         English,
         {MessageAnswer::Yes},
         "Remember current bond length and width?",
         100,
         2.6f},
        {bottomRight,
         true,
         Russian,
         {MessageAnswer::No},
         "Запомнить текущую длину и ширину связи?",
         25,
         1.3f},
        {bottomRight, false, English, {}, "", 25, 1.3f},
        {rightMiddle, true, English, {}, "", 25, 1.3f},
    };
    for (const RememberCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "handle " << c.handle << " remember " << c.remember
                                        << " language " << c.language);
        Pair p(true);
        p.settings.rememberBondLength = c.remember;
        p.language = c.language;
        p.pull(c.handle, 80, 20);
        p.host.answers.assign(c.answers.begin(), c.answers.end());
        p.release();
        if (c.question.empty()) {
            EXPECT_TRUE(p.host.messages.empty());
        } else {
            ASSERT_EQ(p.host.messages.size(), 1u);
            EXPECT_EQ(p.host.messages[0].text, c.question);
            EXPECT_EQ(p.host.messages[0].caption, "Kestrobel");
            EXPECT_EQ(p.host.messages[0].icon, MessageIcon::Question);
            EXPECT_EQ(p.host.messages[0].buttons, MessageButtons::YesNo);
        }
        EXPECT_FLOAT_EQ(p.settings.length, c.length);
        EXPECT_FLOAT_EQ(p.settings.width, c.width);
        // Only the next corner drag asks again.
        p.click(150, 100);
        EXPECT_EQ(p.host.messages.size(), c.question.empty() ? 0u : 1u);
    }
}

TEST(Resize, LoneAtomHasNoBondToRemember) {
    Canvas c;
    addAtom(c.doc, 100, 100);
    c.click(100, 100);
    c.host.answers.push_back(MessageAnswer::Yes);
    pullHandle(c, bottomRight, 30, 20);
    c.release();
    // The first message is the question, answered Yes. With one atom there is no bond to measure,
    // so the second reports that and the length stays at 25.
    ASSERT_EQ(c.host.messages.size(), 2u);
    EXPECT_EQ(c.host.messages[1].text, "Could not find selected bond!");
    EXPECT_EQ(c.host.messages[1].icon, MessageIcon::Error);
    EXPECT_FLOAT_EQ(c.settings.length, 25);
}

struct LabelCase {
    int32_t handle, dx, dy;
    int32_t size;
};

TEST(Resize, LabelSizeFollowsTheScale) {
    const LabelCase cases[] = {
        {rightMiddle, 80, 0, 24},
        {bottomMiddle, 0, 10, 18},
        {bottomRight, 80, 20, 24},
        {bottomRight, 40, 20, 18},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "handle " << c.handle << " by " << c.dx << ", " << c.dy);
        Pair p(false, true);
        // With the question switched off, the corner rows need no queued answer.
        p.settings.rememberBondLength = false;
        p.pull(c.handle, c.dx, c.dy);
        EXPECT_EQ(p.doc.labels[0].size, c.size);
        p.release();
        EXPECT_EQ(p.doc.labels[0].size, c.size);
        // The release has to store the new size in both fields, so that they agree once the drag
        // is over.
        EXPECT_EQ(p.doc.labels[0].anchorsize, c.size);
        expectConsistent(p.doc);
    }
}

} // namespace
} // namespace kestro::test
