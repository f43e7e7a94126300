// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/edit_commands.h"

#include "core/app/lifecycle.h"
#include "core/app/session.h"
#include "core/canvas/delete_selection.h"
#include "core/canvas/selection.h"
#include "core/commands.h"
#include "core/formats/molfile.h"
#include "core/host.h"

#include <algorithm>
#include <optional>

namespace kestro {

namespace {

// Carries out the clipboard, selection and colour commands on a session. Changes to the drawing
// run inside session.edit, whose callback works on ctx.doc and returns an EditResult naming the
// change and what to show. Both pastes clear the old selected flags before the selection box is
// computed from the document, so the box surrounds just what was added. Cut and Copy share one
// helper that must run while the selection still exists, since deleting or deselecting ends it.
// The colour command recolours the selection if there is one and otherwise sets the drawing
// colour.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

// Position of Other... in cmd::colors. itemColors ends at 7, so this index has to be handled
// before that table is read.
constexpr int32_t otherIndex = 8;

// Bonds are judged by their two atoms: one that leads from a selected atom to an unselected one
// keeps its colour. Labels go by their own flag.
void recolourSelection(Document& doc, Rgb c) {
    for (int32_t i = 0; i < doc.bondCount; ++i) {
        Bond& b = doc.bonds[idx(i)];
        if (!doc.atoms[idx(b.start)].selected || !doc.atoms[idx(b.end)].selected) continue;
        b.colorr = c.r;
        b.colorg = c.g;
        b.colorb = c.b;
    }
    for (int32_t i = 0; i < doc.labelCount; ++i) {
        Label& l = doc.labels[idx(i)];
        if (!l.selected) continue;
        l.colorr = c.r;
        l.colorg = c.g;
        l.colorb = c.b;
    }
}

/// Selects every atom, label and structure from the given indices on, with their anchors where
/// they are.
void selectFrom(Document& doc, int32_t atom, int32_t label, int32_t structure) {
    // The caller passes the counts from before the reading, so these are the appended entries:
    // with 5 atoms before and 8 after, atoms 5, 6 and 7 are selected.
    for (int32_t i = atom; i < doc.atomCount; ++i) {
        Atom& a = doc.atoms[idx(i)];
        a.selected = true;
        a.anchorx = a.x;
        a.anchory = a.y;
    }
    for (int32_t i = label; i < doc.labelCount; ++i) {
        Label& l = doc.labels[idx(i)];
        l.selected = true;
        l.anchorleft = l.left;
        l.anchorright = l.right;
        l.anchortop = l.top;
        l.anchorbottom = l.bottom;
        l.anchorsize = l.size;
    }
    for (int32_t i = structure; i < doc.structureCount; ++i) {
        Structure& s = doc.structures[idx(i)];
        s.selected = true;
        s.anchorx = s.x;
        s.anchory = s.y;
        s.anchorx2 = s.x2;
        s.anchory2 = s.y2;
    }
}

/// Copy and Cut: the selection into the clipboard, Paste usable, the picture on the system
/// clipboard.
void copyOut(Session& session) {
    // The view's corner is handed over with the selection, as pasteCommand hands over the corner
    // at the time of pasting.
    const CanvasPoint corner = viewCorner(session.view());
    copySelection(session.clipboard(), session.document(), corner.x, corner.y);
    session.app().clipboardFilled = true;
    session.host().enableCommand(cmd::Paste, true);
    session.host().putSelectionPicture(session.document(), session.settings(), session.measure());
}

} // namespace

bool cutCommand(Session& session) {
    CanvasState& canvas = session.canvas();
    if (!canvas.selection.exists) return false;
    copyOut(session);
    session.edit([&](EditContext& ctx) {
        EditResult result = deleteSelection(ctx.doc, canvas.hover, canvas.selection);
        enableSelectionCommands(ctx.host, ctx.doc, false);
        // Replaces whatever change deleteSelection reported, so that the edit is named Cut and not
        // after a plain deletion.
        result.change = Change::Cut;
        return result;
    });
    return true;
}

bool copyCommand(Session& session) {
    if (!session.canvas().selection.exists) return false;
    copyOut(session);
    // Deselecting comes last, because copyOut works on the selection that this call ends.
    deselectAllCommand(session);
    return true;
}

void pasteCommand(Session& session) {
    const Clipboard& clip = session.clipboard();
    // Returning before session.edit keeps a paste of nothing from becoming an edit and from
    // clearing the present selection.
    if (!session.app().clipboardFilled ||
        (clip.atoms.empty() && clip.structures.empty() && clip.labels.empty()))
        return;
    session.edit([&](EditContext& ctx) {
        const CanvasPoint corner = viewCorner(session.view());
        Selection& selection = session.canvas().selection;
        // Anything still flagged would be counted into the selection box below and be selected
        // together with the pasted copy.
        clearSelectedFlags(ctx.doc);
        pasteClipboard(clip, ctx.doc, corner.x, corner.y);
        EditResult result{.change = Change::Paste, .overlay = Overlay::Shown};
        result.then(computeSelectionBox(selection, ctx.doc));
        enableSelectionCommands(ctx.host, ctx.doc, true);
        return result;
    });
}

// The lambda holds a view of the text, not a copy. The reader runs within this call, so the text
// has to live no longer than that.
bool pasteMolfileCommand(Session& session, std::string_view text, DocPoint at) {
    return pasteTextCommand(
               session, at,
               [text](Document& doc, float left, float top, const ReadContext& context) {
                   return addMolfileText(text, doc, left, top, context);
               })
        .done();
}

IoResult pasteTextCommand(Session& session, DocPoint at, const PastedTextReader& read) {
    // Starts as a failure, so success is returned only if the reader reported it.
    IoResult added{IoStatus::Failed, std::nullopt};
    session.edit([&](EditContext& ctx) {
        Document& doc = ctx.doc;
        // Taken before reading: whatever lies at or beyond these counts afterwards is what the
        // reader added.
        const int32_t atoms = doc.atomCount, labels = doc.labelCount;
        const int32_t structures = doc.structureCount;
        added = read(doc, at.x, at.y, session.readContext());
        // Leaves before the selected flags are touched, so a failed paste also keeps the old
        // selection.
        if (!added.done()) return EditResult{};
        showMessage(ctx.host, added, ctx.language);
        clearSelectedFlags(doc);
        selectFrom(doc, atoms, labels, structures);
        EditResult result = repaintWith(Overlay::Shown, Change::PasteMolecule);
        result.then(computeSelectionBox(session.canvas().selection, doc));
        enableSelectionCommands(ctx.host, ctx.doc, true);
        return result;
    });
    return added;
}

bool cleanUpCommand(Session& session, const StructureCleaner& clean) {
    // Selected labels or structures alone are not enough, as the cleaner works on molecules.
    if (!session.canvas().selection.exists || !atomsSelected(session.document())) return false;
    bool cleaned = false;
    session.edit([&](EditContext& ctx) {
        const IoResult result = clean(ctx.doc, session.readContext());
        showMessage(ctx.host, result, ctx.language);
        if (!result.done()) return EditResult{.drawingUntouched = true};
        cleaned = true;
        // The atoms have new coordinates, so the anchors are set again and the selection box is
        // computed anew.
        setAnchors(ctx.doc, true);
        EditResult edited{.change = Change::CleanUp, .repaint = true};
        return edited.then(computeSelectionBox(session.canvas().selection, ctx.doc));
    });
    return cleaned;
}

void selectAllCommand(Session& session) {
    session.edit([&](EditContext& ctx) {
        EditResult result{.overlay = Overlay::Gesture};
        return result.then(selectAll(ctx.doc, session.canvas().selection, ctx.language, ctx.host));
    });
}

void deselectAllCommand(Session& session) {
    session.edit([&](EditContext& ctx) {
        return deselectAll(ctx.doc, session.canvas().selection, ctx.host);
    });
}

// True means that the id was a Color item, not that a colour changed: a cancelled dialog returns
// true as well.
bool colorCommand(Session& session, int32_t id) {
    const auto item = std::find(cmd::colors.begin(), cmd::colors.end(), id);
    if (item == cmd::colors.end()) return false;
    // The place in cmd::colors is the colour index: the id at place 3 gives itemColors[3], which
    // is (255, 0, 0).
    const auto index = static_cast<int32_t>(item - cmd::colors.begin());
    AppState& app = session.app();
    Host& host = session.host();
    Rgb color{};
    if (index == otherIndex) {
        const std::optional<Rgb> chosen = host.chooseColor(app.drawingColor);
        if (!chosen) return true;
        color = *chosen;
    } else {
        color = itemColors[idx(index)];
    }
    if (session.canvas().selection.exists) {
        session.edit([&](EditContext& ctx) {
            recolourSelection(ctx.doc, color);
            return repaintWith(Overlay::Shown, Change::Recolour);
        });
        return true;
    }
    app.drawingColor = color;
    app.colorIndex = index;
    // Going through all items also takes the check mark off the one that had it.
    for (size_t i = 0; i < cmd::colors.size(); ++i)
        host.checkCommand(cmd::colors[i], static_cast<int32_t>(i) == index);
    return true;
}

} // namespace kestro
