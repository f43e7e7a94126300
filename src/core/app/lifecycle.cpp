// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/lifecycle.h"

#include "core/app/app_state.h"
#include "core/canvas/selection.h"
#include "core/canvas/view_state.h"
#include "core/common/atomic_file.h"
#include "core/formats/bmp.h"
#include "core/formats/ksb.h"
#include "core/formats/molfile.h"
#include "core/model/store.h"
#include "core/model/store_consistency.h"
#include "core/render/selection_picture.h"
#include "core/render/surface.h"

#include <cassert>

namespace kestro {

namespace {

constexpr FileFilter ksbFilter{"Kestrobel sketch (*.ksb)", "*.ksb"};
constexpr FileFilter ksbFilterRussian{"Kestrobel документ (*.ksb)", "*.ksb"};
constexpr FileFilter molfileFilter{"MDL Molfile V2000 (*.mol)", "*.mol"};
constexpr FileFilter metafileFilter{"Enhanced metafile (*.emf)", "*.emf"};

ReadContext readContext(const FileContext& ctx) {
    return {ctx.settings, ctx.measure, ctx.app.drawingColor};
}

/// Shows what a reader or writer said; true when it did its work.
bool report(FileContext& ctx, const IoResult& result) {
    showMessage(ctx.host, result, ctx.app.language);
    return result.done();
}

void nameAfterSave(AppState& app, const std::string& path, std::string title) {
    app.documentPath = path;
    app.title = std::move(title);
}

/// The save dialog and what its name means; only Save As offers the bitmap.
void saveUnderChosenName(FileContext& ctx, bool saveAs) {
    AppState& app = ctx.app;
    app.currentTool = 1;
    const auto path = ctx.host.chooseSaveFile(saveDialog(app.language));
    if (!path) return;
    app.saveAsPath = *path;
    switch (fileKind(*path)) {
    case FileKind::Molfile:
        if (!report(ctx, saveMolfile(*path, ctx.doc))) return;
        app.hasFileName = false;
        nameAfterSave(app, *path, saveAs ? molfileTitle(*path) : documentTitle(*path));
        return;
    case FileKind::Ksb:
        if (!report(ctx, saveKsb(*path, ctx.doc))) return;
        app.hasFileName = true;
        app.modified = false;
        nameAfterSave(app, *path, documentTitle(*path));
        return;
    case FileKind::Metafile:
        app.hasFileName = false;
        ctx.overlayMode = overlayGesture;
        selectAll(ctx.doc, ctx.selection, app.language, ctx.host);
        // An export reports nothing; the old file stays when the new one cannot be written.
        (void)writeFileAtomically(*path, selectionMetafile(ctx.doc, ctx.settings, ctx.measure));
        ctx.overlayMode = overlaySuppressed;
        deselectAll(ctx.doc, ctx.selection, ctx.overlayMode, ctx.host);
        return;
    case FileKind::Bitmap:
        if (!saveAs) return;
        app.hasFileName = false;
        app.bitmapPending = true;
        ctx.host.invalidate();
        return;
    case FileKind::Other: return;
    }
}

} // namespace

void showMessage(Host& host, const IoResult& result, int32_t language) {
    if (!result.message || !result.message->editorShows) return;
    const IoMessage& m = *result.message;
    host.messageBox(m.in(language), m.caption,
                    m.severity == Severity::Error ? MessageIcon::Error : MessageIcon::Information,
                    MessageButtons::Ok);
}

FileKind fileKind(std::string_view path) {
    if (path.size() < 3) return FileKind::Other;
    switch (path[path.size() - 3]) {
    case 'k':
    case 'K': return FileKind::Ksb;
    case 'm':
    case 'M': return FileKind::Molfile;
    case 'e':
    case 'E': return FileKind::Metafile;
    case 'b':
    case 'B': return FileKind::Bitmap;
    default: return FileKind::Other;
    }
}

std::string molfileTitle(std::string_view path) {
    std::string title = "Kestrobel - [";
    title += path;
    title += ']';
    return title;
}

FileDialog openDialog(int32_t language, bool lastKindKsb) {
    return {openDialogTitle.in(language),
            {language == Russian ? ksbFilterRussian : ksbFilter, molfileFilter},
            lastKindKsb ? "ksb" : "mol"};
}

FileDialog saveDialog(int32_t language) {
    return {saveDialogTitle.in(language), {ksbFilter, molfileFilter, metafileFilter}, "ksb"};
}

bool askToSave(FileContext& ctx) {
    if (!ctx.app.modified) return true;
    const MessageAnswer answer =
        ctx.host.messageBox(saveChangesQuestion.in(ctx.app.language), messageCaption,
                            MessageIcon::Warning, MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Cancel) return false;
    if (answer == MessageAnswer::Yes) {
        if (ctx.app.hasFileName)
            saveDocument(ctx);
        else
            saveDocumentAs(ctx);
    }
    return true;
}

bool newDocument(FileContext& ctx) {
    if (!askToSave(ctx)) return false;
    AppState& app = ctx.app;
    ctx.doc.version = {};
    ctx.doc.title.clear();
    ctx.doc.author.clear();
    app.modified = false;
    resetStore(ctx.doc);
    app.hasFileName = false;
    app.lastKindKsb = true;
    app.currentTool = 1;
    app.documentPath = untitled;
    app.title = documentTitle(untitled);
    return true;
}

OpenResult openDocument(FileContext& ctx) {
    if (!askToSave(ctx)) return OpenResult::Cancelled;
    AppState& app = ctx.app;
    app.modified = false;
    const auto path = ctx.host.chooseOpenFile(openDialog(app.language, app.lastKindKsb));
    if (!path) return OpenResult::Cancelled;
    app.currentTool = 1;
    switch (fileKind(*path)) {
    case FileKind::Molfile:
        app.hasFileName = false;
        app.lastKindKsb = false;
        report(ctx, readMolfile(*path, ctx.doc, readContext(ctx)));
        break;
    case FileKind::Ksb:
        app.lastKindKsb = true;
        // Save must not overwrite a file it could not read with an empty drawing.
        app.hasFileName = report(ctx, readKsb(*path, ctx.doc, readContext(ctx)));
        break;
    default: return OpenResult::NotRead;
    }
    assert(storeInconsistency(ctx.doc).empty());
    app.documentPath = *path;
    app.title = documentTitle(*path);
    return OpenResult::Read;
}

void saveDocument(FileContext& ctx) {
    AppState& app = ctx.app;
    if (!app.hasFileName) {
        saveUnderChosenName(ctx, false);
        return;
    }
    switch (fileKind(app.documentPath)) {
    case FileKind::Ksb:
        if (report(ctx, saveKsb(app.documentPath, ctx.doc))) app.modified = false;
        break;
    case FileKind::Molfile:
        report(ctx, saveMolfile(app.documentPath, ctx.doc));
        break;
    default:
        break;
    }
}

void saveDocumentAs(FileContext& ctx) {
    saveUnderChosenName(ctx, true);
}

void closeDocument(FileContext& ctx) {
    ctx.app.hasFileName = false;
    resetStore(ctx.doc);
    ctx.app.modified = false;
    ctx.app.title = mainTitle;
}

bool writePendingBitmap(AppState& app, int32_t width, int32_t height,
                        std::span<const uint32_t> pixels) {
    if (!app.bitmapPending) return false;
    app.bitmapPending = false;
    return writeFileAtomically(app.saveAsPath, bmpFile(width, height, pixels));
}

} // namespace kestro
