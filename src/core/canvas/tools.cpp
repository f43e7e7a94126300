// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/canvas/tools.h"

#include "core/canvas/change_type.h"
#include "core/canvas/edit_context.h"
#include "core/canvas/eraser.h"
#include "core/canvas/hit_test.h"
#include "core/canvas/position_tool.h"
#include "core/canvas/resize.h"
#include "core/canvas/saturating.h"
#include "core/canvas/select_tool.h"
#include "core/canvas/templates.h"
#include "core/canvas/tool.h"
#include "core/canvas/tool_state.h"
#include "core/canvas/valence_marks.h"
#include "core/canvas/view_state.h"
#include "core/common/numbers.h"
#include "core/common/settings.h"
#include "core/host.h"
#include "core/model/atom_labels.h"
#include "core/model/store.h"

#include <string_view>

namespace kestro {

namespace {

// Turns the press, moves and release of a mouse gesture into edits of the document. The press
// stores its point and the atom there in ToolState, then either finishes the tool's work at once
// or starts a preview figure. Moves turn and rebuild that preview, and the release commits it. The
// press has to come first, because the later steps read what it stored. Each handler returns an
// EditResult that tells the caller what to repaint and which kind of change was made.
size_t idx(int32_t i) {
    return static_cast<size_t>(i);
}

/// The builder's input: bonds and rings start at the pressed atom, else at the press point.
PreviewInput previewInput(const EditContext& ctx, const ToolState& t, int32_t px, int32_t py) {
    // A press at (100, 50) on an atom at (98.5, 52) anchors the figure at (98.5, 52), while the
    // raw press point still goes along as 100, 50.
    const DocPoint anchor =
        t.pressAtom.found ? DocPoint{t.pressAtom.x, t.pressAtom.y}
                          : DocPoint{static_cast<float>(t.pressx), static_cast<float>(t.pressy)};
    return {anchor, t.pressx, t.pressy, px, py, t.drag.radians, ctx.settings.length};
}

EditResult startFigure(EditContext& ctx, ToolState& t, TemplateKind kind) {
    // The press point doubles as the pointer position, so the first preview has no drag distance;
    // its angle is the one already held in t.drag.
    buildPreview(t.preview, ctx.tool, previewInput(ctx, t, t.pressx, t.pressy));
    if (kind == TemplateKind::OnePoint) return repaintWith(Overlay::Suppressed);
    return {.repaint = true};
}

EditResult dragFigure(EditContext& ctx, ToolState& t, int32_t px, int32_t py) {
    // The angle has to be updated first, because previewInput reads t.drag.radians for the
    // rebuild.
    updateDragAngle(t.drag, ctx.tool, px, py, t.pressx, t.pressy);
    buildPreview(t.preview, ctx.tool, previewInput(ctx, t, px, py));
    return repaintWith(Overlay::Gesture);
}

/// The label dialog edits a pointed label, makes a label for a pointed atom, or a free label
/// at the press point; what it did is painted when it closes.
EditResult openLabelTool(EditContext& ctx, CanvasState& canvas) {
    ensureHeadroom(ctx.doc);
    // Cleared before the dialog opens, so a pointer move handled while it is up cannot run a drag.
    canvas.tools.dragging = false;
    const HoverTarget& hover = canvas.hover;
    LabelDialogRequest request{canvas.tools.pressx, canvas.tools.pressy, LabelDialogMode::New, -1,
                               -1};
    switch (pointedKind(hover, ctx.doc)) {
    case HoverKind::Label: {
        const Label& l = ctx.doc.labels[idx(hover.label)];
        request = {truncToInt(l.left), truncToInt(l.top), LabelDialogMode::Edit, hover.label, -1};
        break;
    }
    case HoverKind::Atom: {
        const Atom& a = ctx.doc.atoms[idx(hover.atom)];
        // The new label starts up and to the left of the atom's centre: an atom at (120.7, 80.2)
        // is truncated to (120, 80) and gives (116, 72).
        request = {shifted(truncToInt(a.x), -4), shifted(truncToInt(a.y), -8), LabelDialogMode::New,
                   -1, hover.atom};
        break;
    }
    default:
        break;
    }
    // The dialog is modal: its release never reaches the draw window.
    canvas.tools.buttonDown = false;
    // With no callback set, or one that returns false, the result is empty and no label change is
    // reported.
    if (ctx.openLabelDialog && ctx.openLabelDialog(request))
        return repaintWith(Overlay::Suppressed, Change::EditLabel);
    return {};
}

EditResult placeDeltaLabel(EditContext& ctx, const ToolState& t, std::string_view text) {
    // The text is in the Greek code page, so the matching charset has to be passed with it.
    createFreeLabel(ctx.measure, ctx.doc, labelDefaults(ctx.settings, ctx.drawingColor),
                    static_cast<float>(t.pressx), static_cast<float>(t.pressy), text, greekCharset);
    return repaintWith(Overlay::Suppressed, Change::Draw);
}

/// What the press's tool does.
EditResult pressTool(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py) {
    ToolState& t = canvas.tools;
    switch (ctx.tool) {
    case Tool::Select:
        return selectPress(ctx, canvas, px, py);
    case Tool::Position:
        return positionPress(ctx, canvas);
    case Tool::ChangeType:
        return changeType(ctx, canvas.hover);
    case Tool::Eraser:
        return erase(ctx, canvas);
    case Tool::Label:
        return openLabelTool(ctx, canvas);
    case Tool::PlusDelta:
    case Tool::MinusDelta:
        return placeDeltaLabel(ctx, t, traitsOf(ctx.tool).label);
    default:
        // The remaining tools are told apart by their template kind; one without a template gets
        // an empty result.
        if (const TemplateKind kind = templateTool(ctx.tool).kind; kind != TemplateKind::None)
            return startFigure(ctx, t, kind);
        return {};
    }
}

} // namespace

EditResult toolPress(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py) {
    ToolState& t = canvas.tools;
    // Both gesture flags are set before the tool runs, because openLabelTool clears them again;
    // setting them afterwards would leave a gesture open once the dialog has closed.
    t.buttonDown = true;
    ensureHeadroom(ctx.doc);
    t.dragging = true;
    t.pressx = px;
    t.pressy = py;
    // Has to precede pressTool, whose template branch anchors the figure on this atom.
    t.pressAtom = findPressAtom(ctx.doc, px, py, ctx.index);
    return pressTool(ctx, canvas, px, py);
}

EditResult toolPointerMove(EditContext& ctx, CanvasState& canvas, int32_t px, int32_t py) {
    // Taken from the old hover target, before updateHoverTarget can replace it.
    EditResult result = hoverRepaintDecision(canvas.hover);
    ToolState& t = canvas.tools;
    if (!(ctx.tool == Tool::Position && t.dragging)) {
        updateHoverTarget(canvas.hover, ctx.doc, px, py, ctx.language, ctx.host, ctx.index);
        if (ctx.settings.valenceWarnings)
            showValenceReason(canvas.hover, ctx.doc, ctx.language, ctx.host);
    }
    if (!t.dragging) return result;
    if (ctx.tool == Tool::Select) {
        // A resize in progress takes the move before the ordinary selection drag is considered.
        if (canvas.selection.resizing) return result.then(resizeStep(ctx, canvas, px, py));
        return result.then(selectDrag(ctx, canvas, px, py));
    }
    if (ctx.tool == Tool::Position) return result.then(positionDrag(ctx, canvas, px, py));
    switch (templateTool(ctx.tool).kind) {
    case TemplateKind::Ring:
    case TemplateKind::Bond:
    case TemplateKind::TwoPoint:
        return result.then(dragFigure(ctx, t, px, py));
    // A one-point figure stays as the press built it, since moves neither turn nor rebuild it.
    case TemplateKind::OnePoint:
    case TemplateKind::None:
        break;
    }
    return result;
}

EditResult toolRelease(EditContext& ctx, CanvasState& canvas) {
    ToolState& t = canvas.tools;
    if (!t.buttonDown) return {};
    t.buttonDown = false;
    t.dragging = false;
    // Read before finishResize receives the selection, so the check below does not depend on what
    // that call leaves in the flag.
    const bool resized = canvas.selection.resizing;
    if (resized) finishResize(ctx, canvas.selection);
    if (ctx.tool == Tool::Select) {
        EditResult result = selectRelease(ctx, canvas);
        // Replaces whatever change selectRelease reported, so the whole gesture counts as a
        // resize.
        if (resized) result.change = Change::Resize;
        return result;
    }
    if (ctx.tool == Tool::Position) return positionRelease(ctx, canvas);
    // Tools without a template did their work on the press and have no figure to commit.
    if (templateTool(ctx.tool).kind == TemplateKind::None) return {};
    const BondStyle style{ctx.settings.width, ctx.settings.rate, ctx.drawingColor.r,
                          ctx.drawingColor.g, ctx.drawingColor.b};
    // The release brings no pointer position, so the figure committed is the one last built by the
    // press or a move.
    commitTemplate(ctx.doc, t.preview, t.drag, ctx.tool, style);
    return repaintWith(Overlay::Suppressed, Change::Draw);
}

} // namespace kestro
