// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/label_edit.h"

#include "core/app/settings.h"
#include "core/model/store.h"
#include "core/render/recording_surface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kestro {
namespace {

// Recording metrics: height = size, every byte trunc(size * 0.6) wide.

Document withAtoms(std::initializer_list<std::pair<float, float>> points) {
    // Indices follow the order of the points, so a test can name its atoms by position. Each atom
    // starts as carbon without a label; tests that need another element set it afterwards.
    Document doc;
    for (const auto& [x, y] : points) {
        ensureHeadroom(doc);
        Atom& a = doc.atoms[static_cast<size_t>(appendAtom(doc))];
        a.type = Element::C;
        a.x = x;
        a.y = y;
    }
    return doc;
}

// Flags not set here keep the defaults of LabelForm: the tests below rely on a plain, opaque text
// label of size 12, where every byte is 7 wide.
LabelForm textForm(std::string text) {
    LabelForm form;
    form.text = std::move(text);
    form.font = 1;
    return form;
}

/// Adds a label through the form and returns its index.
int32_t add(Document& doc, const LabelTarget& target, const LabelForm& form) {
    // A new label goes to the end of the array, so labelCount - 1 is its index. That index holds
    // only until a label is removed, because removal moves the last label into the gap.
    RecordingSurface s;
    EXPECT_EQ(applyLabelForm(doc, s, target, form), LabelChange::Added);
    return doc.labelCount - 1;
}

// One row of the settings table. Both functions start from defaults, so a row states only what
// differs: change edits the Settings, expect edits the form that should result.
struct DefaultsCase {
    // Becomes the suffix of the test name, so it must be unique within the suite and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(Settings&)> change;
    std::function<void(LabelForm&)> expect;
};

class NewLabelForm : public testing::TestWithParam<DefaultsCase> {};

TEST_P(NewLabelForm, FollowsTheSettings) {
    Settings settings;
    GetParam().change(settings);
    // Baseline for untouched settings: a transparent formula label in black on white. The four
    // style flags stay at the LabelForm default, and each case then overrides its own differences.
    LabelForm expected;
    expected.formula = true;
    expected.transparent = true;
    expected.font = 1;
    expected.size = 12;
    expected.charset = 1;
    expected.color = {0, 0, 0};
    expected.background = {255, 255, 255};
    GetParam().expect(expected);

    const LabelForm form = newLabelForm(settings);
    // Checked as a literal because no setting supplies text: a new label opens empty in every
    // case.
    EXPECT_EQ(form.text, "");
    EXPECT_EQ(form.formula, expected.formula);
    EXPECT_EQ(form.bold, expected.bold);
    EXPECT_EQ(form.underline, expected.underline);
    EXPECT_EQ(form.italic, expected.italic);
    EXPECT_EQ(form.strikeout, expected.strikeout);
    EXPECT_EQ(form.transparent, expected.transparent);
    EXPECT_EQ(form.font, expected.font);
    EXPECT_EQ(form.size, expected.size);
    EXPECT_EQ(form.charset, expected.charset);
    EXPECT_EQ(form.color, expected.color);
    EXPECT_EQ(form.background, expected.background);
}

// Settings hold list positions for charset and size, while the form holds the values themselves.
// Charset position 1 becomes 204 and 2 becomes 161; size position 0 becomes 72 and 16 becomes 6. A
// font index outside the table becomes -1 instead of being passed on.
INSTANTIATE_TEST_SUITE_P(
    FromSettings, NewLabelForm,
    testing::Values(DefaultsCase{"Defaults", [](Settings&) {}, [](LabelForm&) {}},
                    DefaultsCase{"Russian", [](Settings& s) { s.charset = 1; },
                                 [](LabelForm& f) { f.charset = 204; }},
                    DefaultsCase{"Greek", [](Settings& s) { s.charset = 2; },
                                 [](LabelForm& f) { f.charset = 161; }},
                    DefaultsCase{"LargestSize", [](Settings& s) { s.fontItem = 0; },
                                 [](LabelForm& f) { f.size = 72; }},
                    DefaultsCase{"SmallestSize", [](Settings& s) { s.fontItem = 16; },
                                 [](LabelForm& f) { f.size = 6; }},
                    DefaultsCase{"Face", [](Settings& s) { s.font = 42; },
                                 [](LabelForm& f) { f.font = 42; }},
                    DefaultsCase{"FaceOutsideTheTable", [](Settings& s) { s.font = 60; },
                                 [](LabelForm& f) { f.font = -1; }},
                    DefaultsCase{"Colours",
                                 [](Settings& s) {
                                     // All six channels differ, so a swapped channel, or a mix-up
                                     // of text and background colour, makes the comparison fail.
                                     s.colR = 10, s.colG = 20, s.colB = 30;
                                     s.bColR = 40, s.bColG = 50, s.bColB = 60;
                                 },
                                 [](LabelForm& f) {
                                     f.color = {10, 20, 30};
                                     f.background = {40, 50, 60};
                                 }},
                    DefaultsCase{"TextStyleKeepsEveryFlag",
                                 [](Settings& s) {
                                     // With style false the new label is plain text, and then
                                     // every flag, including an opaque background, passes through
                                     // from the settings unchanged.
                                     s.style = false;
                                     s.fontTransparent = false;
                                     s.fontBold = s.fontItalic = s.fontUnderlined = s.fontStricked =
                                         true;
                                 },
                                 [](LabelForm& f) {
                                     f.formula = f.transparent = false;
                                     f.bold = f.italic = f.underline = f.strikeout = true;
                                 }},
                    DefaultsCase{"FormulaClearsTheTextFlags",
                                 [](Settings& s) {
                                     // The style setting stays at its default, a formula. Italic,
                                     // underline and strikeout are therefore dropped and
                                     // transparent is forced back to true, although the settings
                                     // say otherwise; only bold survives.
                                     s.fontTransparent = false;
                                     s.fontBold = s.fontItalic = s.fontUnderlined = s.fontStricked =
                                         true;
                                 },
                                 [](LabelForm& f) { f.bold = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabelEdit, DefaultNewLabelIsATransparentTwelvePointArialFormula) {
    Document doc;
    // The target reads label, atom, x, y. With -1 for both indices the form creates a free label
    // whose top left corner is the given point. The lambda is called on the spot to fill in the
    // text, since a form with empty text would add nothing.
    const int32_t l = add(doc, LabelTarget{-1, -1, 100, 200}, [] {
        LabelForm f = newLabelForm(Settings{});
        f.text = "H2O";
        return f;
    }());
    const Label& label = doc.labels[static_cast<size_t>(l)];
    EXPECT_EQ(doc.labelCount, 1);
    EXPECT_EQ(label.text, "H2O");
    EXPECT_EQ(label.formula, 1);
    EXPECT_EQ(label.transparent, 1);
    EXPECT_EQ(label.size, 12);
    EXPECT_EQ(label.font, 1);
    EXPECT_EQ(label.charset, 1);
    EXPECT_EQ(label.atom, -1);
    EXPECT_EQ(label.align, 0);
    // H and O at 7, the subscript 2 at trunc(9 * 0.6) = 5.
    EXPECT_EQ(label.left, 100);
    // The corner stays where the target put it. The width is 7 + 5 + 7 = 19, giving 119 on the
    // right, and the subscript adds nothing to the height of 12.
    EXPECT_EQ(label.top, 200);
    EXPECT_EQ(label.right, 119);
    EXPECT_EQ(label.bottom, 212);
}

TEST(LabelEdit, NewLabelTakesEveryValueOfTheForm) {
    Document doc;
    LabelForm form = textForm("Ab");
    form.bold = form.underline = form.italic = form.strikeout = true;
    form.font = 42;
    form.size = 20;
    form.charset = 204;
    form.color = {1, 2, 3};
    form.background = {4, 5, 6};
    const Label& l = doc.labels[static_cast<size_t>(add(doc, LabelTarget{-1, -1, 3.5f, 4}, form))];
    EXPECT_EQ(l.formula, 0);
    // The label stores its flags as numbers, so four flags set to 1 add up to 4.
    EXPECT_EQ(l.bold + l.underline + l.italic + l.strikeout, 4);
    EXPECT_EQ(l.transparent, 0);
    EXPECT_EQ(l.font, 42);
    EXPECT_EQ(l.size, 20);
    EXPECT_EQ(l.charset, 204);
    // The label keeps its colour channels as separate fields; packing them into an Rgb allows one
    // comparison per colour.
    EXPECT_EQ((Rgb{uint8_t(l.colorr), uint8_t(l.colorg), uint8_t(l.colorb)}), (Rgb{1, 2, 3}));
    EXPECT_EQ((Rgb{uint8_t(l.colorbr), uint8_t(l.colorbg), uint8_t(l.colorbb)}), (Rgb{4, 5, 6}));
    // At size 20 a byte is trunc(20 * 0.6) = 12 wide, so two bytes end at 27.5. The fraction of
    // the starting x has to survive the measuring.
    EXPECT_EQ(l.right, 3.5f + 2 * 12);
    EXPECT_EQ(l.bottom, 24);
}

TEST(LabelEdit, EmptyTextAddsNothing) {
    Document doc;
    RecordingSurface s;
    EXPECT_EQ(applyLabelForm(doc, s, LabelTarget{}, textForm("")), LabelChange::None);
    EXPECT_EQ(doc.labelCount, 0);
    // The first slot can be read even while labelCount is 0. It must still be blank, which shows
    // that the refused text was not left behind in it.
    EXPECT_EQ(doc.labels[0].text, "");
}

TEST(LabelEdit, AtomLabelTargetStartsUpAndLeftOfTheTruncatedCentre) {
    // The centre is truncated toward zero, then 4 is taken from x and 8 from y: 100.9 gives 100 -
    // 4 = 96 and 50.7 gives 50 - 8 = 42. The negative atom tells truncation from rounding down:
    // -3.5 becomes -3 and so -7, where floor would give -8.
    const Document doc = withAtoms({{100.9f, 50.7f}, {-3.5f, -0.5f}});
    const LabelTarget t = atomLabelTarget(doc, 0);
    EXPECT_EQ(t.label, -1);
    EXPECT_EQ(t.atom, 0);
    EXPECT_EQ(t.x, 96);
    EXPECT_EQ(t.y, 42);
    const LabelTarget u = atomLabelTarget(doc, 1);
    EXPECT_EQ(u.x, -7);
    EXPECT_EQ(u.y, -8);
}

TEST(LabelEdit, NewAtomLabelBelongsToTheAtomAndIsCentredOnIt) {
    Document doc = withAtoms({{0, 0}, {100, 50}});
    const int32_t l = add(doc, atomLabelTarget(doc, 1), textForm("NO"));
    const Label& label = doc.labels[static_cast<size_t>(l)];
    // Atom and label refer to each other by index, and both directions must agree. An atom without
    // a label holds -1.
    EXPECT_EQ(doc.atoms[1].label, l);
    EXPECT_EQ(doc.atoms[0].label, -1);
    EXPECT_EQ(label.atom, 1);
    EXPECT_EQ(label.align, 1);
    // The corner in the target, (96, 42), is not kept for an atom label. The text is 14 wide and
    // 12 high, so centring it on (100, 50) gives 93 to 107 and 44 to 56.
    EXPECT_EQ(label.left, 93);
    EXPECT_EQ(label.right, 107);
    EXPECT_EQ(label.top, 44);
    EXPECT_EQ(label.bottom, 56);
}

TEST(LabelEdit, EditingChangesTheLabelAndMeasuresItAgainFromItsCorner) {
    Document doc;
    const int32_t l = add(doc, LabelTarget{-1, -1, 10, 20}, textForm("ab"));
    LabelForm form = labelFormFor(doc.labels[static_cast<size_t>(l)]);
    form.text = "abcd";
    form.size = 20;
    form.bold = true;
    RecordingSurface s;
    // A label index in the target means edit instead of add. No position is given here, so the
    // corner must come from the label itself, and labelCount stays at 1.
    EXPECT_EQ(applyLabelForm(doc, s, LabelTarget{l}, form), LabelChange::Changed);
    const Label& label = doc.labels[static_cast<size_t>(l)];
    EXPECT_EQ(doc.labelCount, 1);
    EXPECT_EQ(label.text, "abcd");
    EXPECT_EQ(label.bold, 1);
    EXPECT_EQ(label.left, 10);
    EXPECT_EQ(label.top, 20);
    // The new size applies to the measuring as well: four bytes of 12 reach from 10 to 58, and the
    // height grows to 20.
    EXPECT_EQ(label.right, 10 + 4 * 12);
    EXPECT_EQ(label.bottom, 40);
}

TEST(LabelEdit, EditingAnAtomLabelLaysItOutOnTheAtomAgain) {
    Document doc = withAtoms({{0, 0}, {100, 50}});
    // The bond has to exist before the label is laid out, because the alignment depends on it: the
    // unbonded atom in the earlier test gets 1, this one gets 3.
    ASSERT_TRUE(addBond(doc, 0, 1, 1, 0, 1.3f, 1, 0, 0, 0));
    const int32_t l = add(doc, atomLabelTarget(doc, 1), textForm("N"));
    LabelForm form = labelFormFor(doc.labels[static_cast<size_t>(l)]);
    form.text = "NH2";
    RecordingSurface s;
    applyLabelForm(doc, s, LabelTarget{l}, form);
    const Label& label = doc.labels[static_cast<size_t>(l)];
    // One bond from the left: the N is centred on the atom and the text runs to the right.
    EXPECT_EQ(label.align, 3);
    EXPECT_EQ(label.left, 100 - 3.5f);
    // This is a text label, so the 2 is as wide as the letters and no subscript is measured: 96.5
    // + 21 = 117.5.
    EXPECT_EQ(label.right, 100 - 3.5f + 3 * 7);
    EXPECT_EQ(label.top, 44);
}

TEST(LabelEdit, EmptyTextRemovesAnAtomLabelAndTheAtomBecomesCarbon) {
    Document doc = withAtoms({{0, 0}, {50, 0}});
    // Atoms are created as carbon, so they need other elements here; otherwise the reset to carbon
    // on removal would not show.
    doc.atoms[0].type = Element::N;
    doc.atoms[1].type = Element::O;
    const int32_t first = add(doc, atomLabelTarget(doc, 0), textForm("N"));
    add(doc, atomLabelTarget(doc, 1), textForm("O"));
    RecordingSurface s;
    LabelForm form = labelFormFor(doc.labels[static_cast<size_t>(first)]);
    form.text.clear();
    // Empty text on an existing label deletes it, whereas on a new one it does nothing. Any label
    // index held from before must be looked up again afterwards.
    EXPECT_EQ(applyLabelForm(doc, s, LabelTarget{first}, form), LabelChange::Removed);
    EXPECT_EQ(doc.labelCount, 1);
    EXPECT_EQ(doc.atoms[0].type, Element::C);
    EXPECT_EQ(doc.atoms[0].label, -1);
    // The last label moved into the hole and its atom follows it.
    EXPECT_EQ(doc.atoms[1].type, Element::O);
    EXPECT_EQ(doc.atoms[1].label, first);
    EXPECT_EQ(doc.labels[static_cast<size_t>(first)].text, "O");
}

TEST(LabelEdit, ValuesOutsideTheListsAreKeptOnOk) {
    Document doc;
    const int32_t l = add(doc, LabelTarget{}, textForm("x"));
    // The fields are written directly to get values that the lists don't offer. The reference
    // stays usable after the form is applied, since an edit changes the label in place.
    Label& label = doc.labels[static_cast<size_t>(l)];
    label.size = 13;
    label.charset = 0;
    const LabelForm form = labelFormFor(label);
    // A value that is not in its list has position -1, but the form still carries the value
    // itself. That is why pressing OK without a new choice keeps 13 and 0.
    EXPECT_EQ(sizeItem(form.size), -1);
    EXPECT_EQ(charsetItem(form.charset), -1);
    RecordingSurface s;
    applyLabelForm(doc, s, LabelTarget{l}, form);
    EXPECT_EQ(label.size, 13);
    EXPECT_EQ(label.charset, 0);
    EXPECT_EQ(label.bottom, label.top + 13);
}

TEST(LabelEdit, FontOutsideTheTableIsChosenAsNone) {
    Label label;
    // Index 51 is still accepted while 60 turns into -1, the same result that newLabelForm gives
    // for a font setting of 60.
    label.font = 60;
    EXPECT_EQ(labelFormFor(label).font, -1);
    label.font = 51;
    EXPECT_EQ(labelFormFor(label).font, 51);
}

TEST(LabelEdit, FormulaLabelOpensWithoutTextFlagsAndTransparent) {
    Label label;
    label.formula = 1;
    label.italic = label.underline = label.strikeout = label.bold = 1;
    label.transparent = 0;
    // Opening a label applies the same coupling as setFormula: whatever the label stores, a
    // formula shows bold as it is, the other three flags cleared, and transparent set.
    const LabelForm form = labelFormFor(label);
    EXPECT_TRUE(form.formula);
    EXPECT_TRUE(form.bold);
    EXPECT_FALSE(form.italic || form.underline || form.strikeout);
    EXPECT_TRUE(form.transparent);
}

TEST(LabelEdit, ListPositions) {
    EXPECT_EQ(charsetItem(1), 0);
    EXPECT_EQ(charsetItem(204), 1);
    EXPECT_EQ(charsetItem(161), 2);
    EXPECT_EQ(charsetItem(0), -1);
    // Sizes run from largest to smallest, so a higher position means smaller text. A size between
    // two entries, such as 7, is not rounded to a neighbour.
    EXPECT_EQ(sizeItem(72), 0);
    EXPECT_EQ(sizeItem(12), 11);
    EXPECT_EQ(sizeItem(6), 16);
    EXPECT_EQ(sizeItem(7), -1);
}

TEST(LabelEdit, FormulaCoupling) {
    LabelForm form;
    form.italic = form.underline = form.strikeout = form.bold = true;
    // The background colour can be chosen only while the label is opaque, which is how a default
    // form starts.
    EXPECT_TRUE(enabledControls(form).background);

    setFormula(form, true);
    EXPECT_FALSE(form.italic || form.underline || form.strikeout);
    EXPECT_TRUE(form.bold);
    EXPECT_TRUE(form.transparent);
    LabelFormEnabled on = enabledControls(form);
    EXPECT_FALSE(on.italic || on.underline || on.strikeout || on.transparent || on.background);

    // Leaving formula mode enables the controls again but does not undo the forced transparent
    // flag, so background stays disabled until transparent is cleared by hand.
    setFormula(form, false);
    EXPECT_TRUE(form.transparent);
    const LabelFormEnabled off = enabledControls(form);
    EXPECT_TRUE(off.italic && off.underline && off.strikeout && off.transparent);
    EXPECT_FALSE(off.background);
    form.transparent = false;
    EXPECT_TRUE(enabledControls(form).background);
}

// The form works in UTF-8 and the label stores single-byte text. Here utf8 is what the user types
// and bytes is what must end up in the label for that charset.
struct BytesCase {
    const char* name;
    const char* utf8;
    int32_t charset;
    const char* bytes;
};

class StoredBytes : public testing::TestWithParam<BytesCase> {};

TEST_P(StoredBytes, AreInTheCodePageOfTheCharset) {
    const BytesCase& c = GetParam();
    Document doc;
    LabelForm form = textForm(c.utf8);
    form.charset = c.charset;
    const Label& l = doc.labels[static_cast<size_t>(add(doc, LabelTarget{}, form))];
    // Conversion happens when the form is applied, and labelFormFor reverses it using the charset
    // stored with the label. Text and charset therefore have to change together.
    EXPECT_EQ(l.text, c.bytes);
    EXPECT_EQ(l.charset, c.charset);
    // Opened again, the dialog shows the same letters.
    EXPECT_EQ(labelFormFor(l).text, c.utf8);
}

// The expected bytes are hex escapes because they are not valid UTF-8. A hex escape takes in every
// hex digit after it, so a letter from a to f must not directly follow one.
INSTANTIATE_TEST_SUITE_P(Charsets, StoredBytes,
                         testing::Values(BytesCase{"Cyrillic", "Привет", 204,
                                                   "\xCF\xF0\xE8\xE2\xE5\xF2"},
                                         BytesCase{"Greek", "αβγ", 161, "\xE1\xE2\xE3"},
                                         BytesCase{"PlusDelta", "+δ", 161, "+\xE4"},
                                         BytesCase{"Western", "Café", 1, "Caf\xE9"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LabelEdit, TextLimitIsCountedInCodePageBytes) {
    std::string cyrillic;
    for (int i = 0; i < 255; ++i)
        cyrillic += "Ж";
    // 510 bytes of UTF-8, 255 in code page 1251.
    EXPECT_TRUE(fitsLabelText(cyrillic, 204));
    // One more letter makes 256 bytes, which is over the limit. The charset must be passed in,
    // since it decides how many bytes the same text takes.
    EXPECT_FALSE(fitsLabelText(cyrillic + "Ж", 204));
    EXPECT_TRUE(fitsLabelText(std::string(255, 'a'), 1));
    EXPECT_FALSE(fitsLabelText(std::string(256, 'a'), 1));

    Document doc;
    LabelForm form = textForm(cyrillic);
    form.charset = 204;
    // Text exactly at the limit is stored whole: 255 bytes, with nothing cut off and no UTF-8 left
    // in it.
    EXPECT_EQ(doc.labels[static_cast<size_t>(add(doc, LabelTarget{}, form))].text.size(), 255u);
}

} // namespace
} // namespace kestro
