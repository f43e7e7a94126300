// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/model/document_style.h"

#include "core/app/settings.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestro {
namespace {

TEST(DocumentStyle, Acs1996InDocumentUnits) {
    const DocumentStyle s = documentStyle(acs1996);
    // A unit is a hundredth of an inch: 14.4 / 72 * 100 = 20. The widths below follow the same
    // way, for example 0.6 / 72 * 100 = 0.8333.
    EXPECT_FLOAT_EQ(s.bondLength, 20.0f);            // 14.4 pt, 0.2 inch
    EXPECT_NEAR(s.bondWidth, 0.8333f, 1e-4);         // 0.6 pt
    EXPECT_NEAR(s.boldWidth, 2.7778f, 1e-4);         // 2.0 pt
    EXPECT_NEAR(s.hashSpacing, 3.4722f, 1e-4);       // 2.5 pt
    // The rate is a factor on a spacing of 4.94 units, so 3.6 / 4.94 = 0.7287, the value the next
    // test expects in the settings.
    EXPECT_NEAR(4.94 * s.bondRate, 0.18 * 20, 1e-5); // 18 % of the bond length apart
    EXPECT_EQ(s.font, 1);                            // Arial
    EXPECT_EQ(s.labelSize, 14);                      // 10 pt is 13.9 units
    EXPECT_EQ(labelSizeForItem(s.fontItem), 14);
}

TEST(DocumentStyle, NewDrawingFollowsTheStyle) {
    Settings settings;
    applyStyle(settings, documentStyle(acs1996));
    EXPECT_FLOAT_EQ(settings.length, 20.0f);
    EXPECT_NEAR(settings.width, 0.8333f, 1e-4);
    EXPECT_NEAR(settings.rate, 0.7287f, 1e-4);
    EXPECT_EQ(settings.font, 1);
    EXPECT_EQ(settings.fontItem, 10);
}

TEST(DocumentStyle, TheSelectionTakesTheStyleAndItsBondLength) {
    Document d;
    resetStore(d);
    const float xs[] = {100, 140, 180, 300};
    for (float x : xs) {
        ensureHeadroom(d);
        // The atom is added by raising the count directly, which is why room is made first on
        // every turn.
        Atom& a = d.atoms[size_t(d.atomCount++)];
        a.type = Element::C;
        a.x = x;
        a.y = 50;
        // All but the last atom are selected, so the third bond runs out of the selection.
        a.selected = x != 300;
    }
    ASSERT_TRUE(addBond(d, 0, 1, 2, 0, 1.3f, 1.0f, 0, 0, 0));
    ASSERT_TRUE(addBond(d, 1, 2, 1, 0, 1.3f, 1.0f, 0, 0, 0));
    ASSERT_TRUE(addBond(d, 2, 3, 1, 0, 1.3f, 1.0f, 0, 0, 0)); // to an atom left alone
    RecordingSurface metrics;
    const DocumentStyle style = documentStyle(acs1996);
    EXPECT_TRUE(applyStyleToSelection(d, style, metrics));
    // Bonds of 40 become 20, about the centre x = 140.
    EXPECT_FLOAT_EQ(d.atoms[0].x, 120);
    EXPECT_FLOAT_EQ(d.atoms[1].x, 140);
    EXPECT_FLOAT_EQ(d.atoms[2].x, 160);
    EXPECT_FLOAT_EQ(d.atoms[3].x, 300);
    EXPECT_FLOAT_EQ(d.bonds[0].width, style.bondWidth);
    EXPECT_FLOAT_EQ(d.bonds[0].rate, style.bondRate);
    // One end of this bond is not selected, so it keeps its old width.
    EXPECT_FLOAT_EQ(d.bonds[2].width, 1.3f);

    for (int32_t i = 0; i < d.atomCount; ++i)
        d.atoms[size_t(i)].selected = false;
    // With nothing selected the call changes nothing and says so by returning false.
    EXPECT_FALSE(applyStyleToSelection(d, style, metrics));
}

} // namespace
} // namespace kestro
