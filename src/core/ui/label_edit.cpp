// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ui/label_edit.h"

#include "core/app/settings.h"
#include "core/common/codepage.h"
#include "core/common/numbers.h"
#include "core/model/atom_labels.h"
#include "core/model/font_table.h"
#include "core/model/label_metrics.h"
#include "core/model/store.h"

#include <algorithm>

namespace kestro {
namespace {

// Carries a label between the document and an editable form. A form is filled from an existing
// label or from the settings, and applyLabelForm writes it back, either to the label named by the
// target or to a new one appended to the document. The form holds UTF-8 text and the label holds
// bytes in the code page of its charset, so text is converted on each crossing and its length is
// checked in bytes. Both ways of filling a form end with setFormula, which imposes the formula
// restrictions on the copied values.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

Rgb rgb(int32_t r, int32_t g, int32_t b) {
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

// Copies everything except the text and the position, which applyLabelForm sets itself.
void writeForm(Label& l, const LabelForm& form) {
    l.formula = form.formula ? 1 : 0;
    l.colorr = form.color.r;
    l.colorg = form.color.g;
    l.colorb = form.color.b;
    l.colorbr = form.background.r;
    l.colorbg = form.background.g;
    l.colorbb = form.background.b;
    l.transparent = form.transparent;
    l.bold = form.bold;
    l.italic = form.italic;
    l.strikeout = form.strikeout;
    l.underline = form.underline;
    l.font = form.font;
    l.size = form.size;
    l.charset = form.charset;
}

// Needs the text, the font fields, left and top in place already, since right and bottom are
// computed from them.
void measureBox(Surface& measure, Label& l) {
    l.bottom = l.top + static_cast<float>(labelHeight(measure, l));
    l.right = l.left + static_cast<float>(textWidth(measure, l));
}

} // namespace

int32_t charsetItem(int32_t charset) {
    const auto it = std::find(labelCharsets.begin(), labelCharsets.end(), charset);
    return it == labelCharsets.end() ? -1 : static_cast<int32_t>(it - labelCharsets.begin());
}

int32_t sizeItem(int32_t size) {
    // Turns a size back into its list item by trying each one; a size that is not listed gives -1.
    for (int32_t item = 0; item < labelSizeCount; ++item)
        if (labelSizeForItem(item) == size) return item;
    return -1;
}

LabelFormEnabled enabledControls(const LabelForm& form) {
    const bool free = !form.formula;
    // The first four flags follow the formula switch. The last depends only on transparency, but
    // setFormula forces that on, so in formula mode it is off too.
    return {free, free, free, free, !form.transparent};
}

void setFormula(LabelForm& form, bool on) {
    form.formula = on;
    // Switching the formula off does not bring back the styles cleared earlier. Bold is never
    // touched.
    if (!on) return;
    form.underline = form.italic = form.strikeout = false;
    form.transparent = true;
}

LabelForm labelFormFor(const Label& label) {
    LabelForm form;
    form.text = bytesToUtf8(label.text, codePageForCharset(label.charset));
    form.color = rgb(label.colorr, label.colorg, label.colorb);
    form.background = rgb(label.colorbr, label.colorbg, label.colorbb);
    form.bold = label.bold;
    form.transparent = label.transparent;
    form.underline = label.underline;
    form.strikeout = label.strikeout;
    form.italic = label.italic;
    form.font = isFontIndex(label.font) ? label.font : -1;
    form.charset = label.charset;
    form.size = label.size;
    // Has to come after the flags are copied, or they would overwrite what it clears: a formula
    // label stored as italic yields a form that is not italic.
    setFormula(form, label.formula == 1);
    return form;
}

LabelForm newLabelForm(const Settings& settings) {
    LabelForm form;
    form.color = rgb(settings.colR, settings.colG, settings.colB);
    form.background = rgb(settings.bColR, settings.bColG, settings.bColB);
    form.font = isFontIndex(settings.font) ? settings.font : -1;
    // The settings hold a position in the charset list, not a charset. The sign is tested before
    // the cast, because a negative value would turn into a huge index; positions outside the list
    // fall back to the first charset.
    const bool listed = settings.charset >= 0 && idx(settings.charset) < labelCharsets.size();
    form.charset = listed ? labelCharsets[idx(settings.charset)] : labelCharsets[0];
    form.size = labelSizeForItem(settings.fontItem);
    form.transparent = settings.fontTransparent;
    form.bold = settings.fontBold;
    form.italic = settings.fontItalic;
    form.underline = settings.fontUnderlined;
    form.strikeout = settings.fontStricked;
    setFormula(form, settings.style);
    return form;
}

bool fitsLabelText(std::string_view utf8, int32_t charset) {
    // Counts bytes after conversion, so the limit depends on the charset: a Cyrillic letter takes
    // two bytes in UTF-8 but one in a single-byte Cyrillic code page.
    return utf8ToBytes(utf8, codePageForCharset(charset)).size() <= Label::maxText;
}

LabelTarget atomLabelTarget(const Document& doc, int32_t atom) {
    const Atom& a = doc.atoms[idx(atom)];
    // The label index of -1 asks for a new label. Coordinates are cut to whole numbers before the
    // offset: an atom at (100.7, 50.2) gives (96, 42). The atom index must be valid, as it is not
    // checked here.
    return {-1, atom, static_cast<float>(truncToInt(a.x) - 4),
            static_cast<float>(truncToInt(a.y) - 8)};
}

LabelChange applyLabelForm(Document& doc, Surface& measure, const LabelTarget& target,
                           const LabelForm& form) {
    const std::string bytes = utf8ToBytes(form.text, codePageForCharset(form.charset));

    if (target.label >= 0) {
        if (target.label >= doc.labelCount) return LabelChange::None;
        Label& l = doc.labels[idx(target.label)];
        setLabelText(l, bytes);
        // Clearing the text deletes the label. The return matters, since l must not be used once
        // its label is removed.
        if (l.text.empty()) {
            removeLabel(doc, target.label);
            return LabelChange::Removed;
        }
        writeForm(l, form);
        // The box is measured only after the text and font are written, and the layout follows the
        // measuring.
        measureBox(measure, l);
        layoutAtomLabel(measure, doc, target.label);
        return LabelChange::Changed;
    }

    // Room is made before the reference to the new slot is taken, because growing the storage
    // could move the labels.
    ensureHeadroom(doc);
    const int32_t index = doc.labelCount;
    Label& l = doc.labels[idx(index)];
    setLabelText(l, bytes);
    // The slot is still beyond labelCount here, so leaving now adds no label; the count goes up
    // only once the label is filled in and measured.
    if (l.text.empty()) return LabelChange::None;
    writeForm(l, form);
    l.left = target.x;
    l.top = target.y;
    measureBox(measure, l);
    ++doc.labelCount;
    // Label and atom point at each other, so both links are set together, and before the layout
    // that works on the attached label. An atom index out of range leaves the label unattached at
    // the target position.
    if (target.atom >= 0 && target.atom < doc.atomCount) {
        l.atom = target.atom;
        doc.atoms[idx(target.atom)].label = index;
        layoutAtomLabel(measure, doc, index);
    }
    return LabelChange::Added;
}

} // namespace kestro
