// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/lifecycle.h"

#include "core/app/app_state.h"
#include "core/app/edit_commands.h"
#include "core/app/session.h"
#include "core/common/atomic_file.h"
#include "core/common/settings.h"
#include "core/formats/bmp.h"
#include "core/formats/ksb.h"
#include "core/formats/molfile.h"
#include "core/formats/picture_drawing.h"
#include "core/model/store.h"
#include "core/model/store_consistency.h"
#include "core/render/selection_picture.h"
#include "core/render/surface.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <filesystem>
#include <optional>

namespace kestro {

namespace {

// Takes a document through its life on a session: asking to save, making, opening, saving and
// closing it. fileKind turns a name into the kind that chooses the reader or writer, and the
// IoResult that comes back is shown and decides how to go on. AppState carries what later calls
// depend on: hasFileName tells Save whether to write to documentPath or to ask for a name, and
// bitmapPending with saveAsPath leaves a bitmap for the next paint. New, Open and the recent list
// call askToSave before they replace the drawing.
constexpr FileFilter ksbFilter{"Kestrobel sketch (*.ksb)", "*.ksb"};
constexpr FileFilter ksbFilterRussian{"Kestrobel документ (*.ksb)", "*.ksb"};
constexpr FileFilter supportedFilter{
    "All supported files (*.ksb *.mol *.sdf *.sd *.smi *.png *.svg *.pdf *.emf)",
    "*.ksb *.mol *.sdf *.sd *.smi *.png *.svg *.pdf *.emf"};
constexpr FileFilter supportedFilterRussian{
    "Все поддерживаемые файлы (*.ksb *.mol *.sdf *.sd *.smi *.png *.svg *.pdf *.emf)",
    "*.ksb *.mol *.sdf *.sd *.smi *.png *.svg *.pdf *.emf"};
constexpr FileFilter smilesFilter{"SMILES (*.smi)", "*.smi"};
constexpr FileFilter molfileFilter{"MDL Molfile (*.mol)", "*.mol"};
constexpr FileFilter sdFilter{"SD file (*.sdf *.sd)", "*.sdf *.sd"};
constexpr FileFilter sdFilterRussian{"Файл SD (*.sdf *.sd)", "*.sdf *.sd"};
constexpr FileFilter sdSaveFilter{"SD file (*.sdf)", "*.sdf"};
constexpr FileFilter sdSaveFilterRussian{"Файл SD (*.sdf)", "*.sdf"};
constexpr FileFilter metafileFilter{"Enhanced metafile (*.emf)", "*.emf"};
constexpr FileFilter pngFilter{"PNG picture (*.png)", "*.png"};
constexpr FileFilter svgFilter{"SVG picture (*.svg)", "*.svg"};
constexpr FileFilter pdfFilter{"PDF picture (*.pdf)", "*.pdf"};
constexpr FileFilter picturesFilter{"Kestrobel pictures (*.png *.svg *.pdf *.emf)",
                                    "*.png *.svg *.pdf *.emf"};
constexpr FileFilter picturesFilterRussian{"Рисунки Kestrobel (*.png *.svg *.pdf *.emf)",
                                           "*.png *.svg *.pdf *.emf"};

/// The picture settings, brought into the ranges the writers take.
PictureOptions pictureOptions(const Settings& s) {
    // Values outside the ranges are moved to the nearest end: a margin of -5 becomes 0 and one of
    // 2000 becomes 1000.
    return {std::clamp(s.pictureDpi, minPictureDpi, maxPictureDpi), s.pictureCrop,
            std::clamp(s.pictureMargin, 0, 1000), s.pictureTransparent};
}

// saveUnderChosenName dereferences the result without a test, which holds because it asks only for
// Png, Svg and Pdf. A kind added to that case needs an entry here too.
std::optional<PictureFormat> pictureFormat(FileKind kind) {
    switch (kind) {
    case FileKind::Png:
        return PictureFormat::Png;
    case FileKind::Svg:
        return PictureFormat::Svg;
    case FileKind::Pdf:
        return PictureFormat::Pdf;
    default:
        return std::nullopt;
    }
}

/// Writes the file whole or not at all, saying why it could not.
IoResult writeFile(const std::string& path, std::string_view bytes) {
    const WriteResult written = writeFileAtomically(path, bytes);
    return written ? IoResult{} : saveFailure(path, written);
}

/// Shows what a reader or writer said; true when it did its work.
bool report(Session& session, const IoResult& result) {
    showMessage(session.host(), result, session.app().language);
    return result.done();
}

// Every name that is not an SD name counts as a Molfile, so callers sort out the other kinds
// first.
MolfileKind molfileKind(std::string_view path) {
    return fileKind(path) == FileKind::SdFile ? MolfileKind::SdFile : MolfileKind::Molfile;
}

// Only `s` is lowered, so `end` has to be given in lower case: "A.SDF" matches ".sdf", but nothing
// with a letter matches ".SDF". The length test comes first because the index below would wrap for
// a name shorter than the ending.
bool endsWithNoCase(std::string_view s, std::string_view end) {
    if (s.size() < end.size()) return false;
    for (size_t i = 0; i < end.size(); ++i) {
        char c = s[s.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i]) return false;
    }
    return true;
}

// The title is passed in ready made, as a Molfile written by Save As gets another form than the
// rest.
void nameAfter(AppState& app, const std::string& path, std::string title) {
    app.documentPath = path;
    app.title = std::move(title);
}

/// The folder of a file chosen in a dialog is where the next dialog starts.
void rememberFolder(AppState& app, const std::string& chosen) {
    app.recent.folder = std::filesystem::path(chosen).parent_path().string();
}

/// A document opened or saved heads the recent list, which is written at once.
void rememberDocument(Session& session, const std::string& path) {
    AppState& app = session.app();
    addRecentFile(app.recent, listedPath(path));
    // A list that cannot be written is shown but not passed on, since the document itself was
    // opened or saved.
    report(session, writeRecentFiles(app.settingsFile, app.recent));
}

FileDialog startingInFolder(FileDialog dialog, const AppState& app) {
    dialog.folder = dialogFolder(app.documentPath, app.recent);
    return dialog;
}

/// Reads a KSB file in place of the drawing.
void openKsb(Session& session, const std::string& path) {
    AppState& app = session.app();
    IoResult read;
    session.replaceDocument(
        [&](Document& doc) { read = readKsb(path, doc, session.readContext()); });
    // Set whether or not the reading succeeds; it makes "ksb" the default extension of the next
    // Open dialog.
    app.lastKindKsb = true;
    // Save must not overwrite a file it could not read, or read only in part, with less.
    const bool done = report(session, read);
    // A file read in part is still shown and listed as recent, but Save then asks for a name.
    app.hasFileName = done && !read.partial();
    nameAfter(app, path, documentTitle(path));
    if (done) rememberDocument(session, path);
}

/// The reader the name chooses, the title and the path.
OpenResult readNamedFile(Session& session, const std::string& path) {
    AppState& app = session.app();
    switch (fileKind(path)) {
    case FileKind::Molfile:
    case FileKind::SdFile: {
        // Save is not to write back into the file just read: without a file name it goes through
        // the save dialog.
        app.hasFileName = false;
        app.lastKindKsb = false;
        IoResult read;
        session.replaceDocument(
            [&](Document& doc) { read = readMolfile(path, doc, session.readContext()); });
        const bool done = report(session, read);
        nameAfter(app, path, documentTitle(path));
        if (done) rememberDocument(session, path);
        break;
    }
    case FileKind::Smiles: {
        // The reader is supplied from outside and may be empty. This test comes before
        // replaceDocument, so the drawing stays as it was.
        if (!app.readSmilesFile) return OpenResult::NotRead;
        app.hasFileName = false;
        app.lastKindKsb = false;
        IoResult read;
        session.replaceDocument(
            [&](Document& doc) { read = app.readSmilesFile(path, doc, session.readContext()); });
        const bool done = report(session, read);
        nameAfter(app, path, documentTitle(path));
        if (done) rememberDocument(session, path);
        break;
    }
    case FileKind::Ksb:
        openKsb(session, path);
        break;
    case FileKind::Metafile:
    case FileKind::Png:
    case FileKind::Svg:
    case FileKind::Pdf: {
        // A picture without a drawing leaves the drawing and its history as they are.
        Document picture = session.document();
        // Reading goes into a copy, so replaceDocument is reached only once a drawing was found in
        // the picture.
        if (!report(session, readPicture(path, picture, session.readContext())))
            return OpenResult::NotRead;
        session.replaceDocument([&](Document& doc) { doc = std::move(picture); });
        // Saving goes to a document of its own, never over the picture.
        app.hasFileName = false;
        nameAfter(app, path, documentTitle(path));
        rememberDocument(session, path);
        break;
    }
    case FileKind::Bitmap:
        // A bitmap gets a message of its own, while an unknown name is turned down without one.
        report(session, ioFailure(pictureWithoutDrawing));
        return OpenResult::NotRead;
    case FileKind::Other:
        return OpenResult::NotRead;
    }
    // Checks the document whichever reader filled it; the assertion is gone when NDEBUG is
    // defined.
    assert(storeInconsistency(session.document()).empty());
    // Read means that a reader was used on the drawing, not that it succeeded: a Molfile that
    // failed has been reported and still ends here.
    return OpenResult::Read;
}

/// Open's steps after the name is known.
OpenResult readDocument(Session& session, const std::string& path) {
    // Open and the recent list go back to the Select tool; openCommandLineDocument calls
    // readNamedFile directly and leaves the tool alone.
    session.app().currentTool = Tool::Select;
    return readNamedFile(session, path);
}

/// The save dialog and what its name means; only Save As offers the bitmap. True when a file
/// was written.
bool saveUnderChosenName(Session& session, bool saveAs) {
    AppState& app = session.app();
    const Document& doc = session.document();
    app.currentTool = Tool::Select;
    const auto path =
        session.host().chooseSaveFile(startingInFolder(saveDialog(app.language), app));
    if (!path) return false;
    // Kept apart from documentPath, because a bitmap is written to this path after this method has
    // returned.
    app.saveAsPath = *path;
    // Done before anything is written, so the next dialog starts in this folder even when the
    // saving fails.
    rememberFolder(app, *path);
    switch (fileKind(*path)) {
    case FileKind::Molfile:
    case FileKind::SdFile:
        if (!report(session, saveMolfile(*path, doc, molfileKind(*path)))) return false;
        // A Molfile or SD file does not become the document's own file: the next Save asks again,
        // and without markSaved the drawing keeps its modified state.
        app.hasFileName = false;
        nameAfter(app, *path, saveAs ? molfileTitle(*path) : documentTitle(*path));
        rememberDocument(session, *path);
        return true;
    case FileKind::Ksb:
        if (!report(session, saveKsb(*path, doc))) return false;
        app.hasFileName = true;
        // Called only after the file was written, so a failed save leaves the drawing modified.
        session.markSaved();
        nameAfter(app, *path, documentTitle(*path));
        rememberDocument(session, *path);
        return true;
    case FileKind::Metafile: {
        app.hasFileName = false;
        // The comment carries the drawing in KSB form and is built before Select All touches the
        // document.
        const std::string comment = emfDrawingComment(writeKsb(doc));
        // selectionMetafile draws what is selected, so everything is selected for that moment. doc
        // refers to the session's own document and sees the change. What was selected before is
        // not restored.
        selectAllCommand(session);
        const std::string metafile =
            selectionMetafile(doc, session.settings(), session.measure(), comment);
        deselectAllCommand(session);
        return report(session, writeFile(*path, metafile));
    }
    case FileKind::Png:
    case FileKind::Svg:
    case FileKind::Pdf: {
        const std::optional<std::string> picture =
            session.host().drawPicture(*pictureFormat(fileKind(*path)), doc, session.settings(),
                                       pictureOptions(session.settings()), session.drawingIndex());
        // Nothing has been written at this point, so a file already at that path stays as it was.
        if (!picture) {
            report(session, ioFailure(pictureSaveFailed));
            return false;
        }
        if (!report(session, writeFile(*path, *picture))) return false;
        app.hasFileName = false;
        return true;
    }
    case FileKind::Bitmap:
        // Written by the next paint: nothing is saved yet.
        if (!saveAs) return false;
        app.hasFileName = false;
        // writePendingBitmap acts on this flag, and the repaint asked for below brings about the
        // paint it waits for.
        app.bitmapPending = true;
        session.apply({.repaint = true});
        // With this answer askToSave keeps the drawing, which the coming paint still needs.
        return false;
    case FileKind::Other:
        return false;
    }
    return false;
}

} // namespace

void showMessage(Host& host, const IoResult& result, int32_t language) {
    // Whether the work succeeded plays no part: a reading that succeeded with a warning is shown
    // too. A message not meant for the editor stays silent.
    if (!result.message || !result.message->editorShows) return;
    const IoMessage& m = *result.message;
    const MessageIcon icon = m.severity == Severity::Error     ? MessageIcon::Error
                             : m.severity == Severity::Warning ? MessageIcon::Warning
                                                               : MessageIcon::Information;
    host.messageBox(m.in(language), m.caption, icon, MessageButtons::Ok);
}

FileKind fileKind(std::string_view path) {
    if (endsWithNoCase(path, ".sdf") || endsWithNoCase(path, ".sd")) return FileKind::SdFile;
    if (endsWithNoCase(path, ".smi")) return FileKind::Smiles;
    // Guards the index below, which needs at least three bytes.
    if (path.size() < 3) return FileKind::Other;
    // For these four kinds the third byte from the end decides alone: "a.ksb" has k there, "a.mol"
    // m, "a.emf" e and "a.bmp" b. PNG, SVG and PDF are compared with their whole extension
    // afterwards.
    switch (path[path.size() - 3]) {
    case 'k':
    case 'K':
        return FileKind::Ksb;
    case 'm':
    case 'M':
        return FileKind::Molfile;
    case 'e':
    case 'E':
        return FileKind::Metafile;
    case 'b':
    case 'B':
        return FileKind::Bitmap;
    default:
        break;
    }
    if (endsWithNoCase(path, ".png")) return FileKind::Png;
    if (endsWithNoCase(path, ".svg")) return FileKind::Svg;
    if (endsWithNoCase(path, ".pdf")) return FileKind::Pdf;
    return FileKind::Other;
}

std::string molfileTitle(std::string_view path) {
    std::string title = "Kestrobel - [";
    title += path;
    title += ']';
    return title;
}

// The folder stays empty here and is filled in by startingInFolder. The default extension follows
// the kind last opened.
FileDialog openDialog(int32_t language, bool lastKindKsb) {
    const bool russian = language == Russian;
    return {openDialogTitle.in(language),
            {russian ? supportedFilterRussian : supportedFilter,
             russian ? ksbFilterRussian : ksbFilter, molfileFilter,
             russian ? sdFilterRussian : sdFilter, smilesFilter,
             russian ? picturesFilterRussian : picturesFilter},
            lastKindKsb ? "ksb" : "mol",
            {}};
}

// Each filter names one extension, so the choice leads to one writer; openDialog, in contrast,
// also offers collected filters.
FileDialog saveDialog(int32_t language) {
    return {saveDialogTitle.in(language),
            {ksbFilter, molfileFilter, language == Russian ? sdSaveFilterRussian : sdSaveFilter,
             metafileFilter, pngFilter, svgFilter, pdfFilter},
            "ksb",
            {}};
}

// True means that the caller may replace the drawing: it was unmodified, it was saved, or the user
// gave it up. On false the caller has to stop and leave everything as it is.
bool askToSave(Session& session) {
    const AppState& app = session.app();
    if (!session.modified()) return true;
    const MessageAnswer answer =
        session.host().messageBox(saveChangesQuestion.in(app.language), messageCaption,
                                  MessageIcon::Warning, MessageButtons::YesNoCancel);
    if (answer == MessageAnswer::Cancel) return false;
    // A save that was cancelled or failed keeps the drawing, as Cancel does.
    if (answer == MessageAnswer::Yes)
        return app.hasFileName ? saveDocument(session) : saveDocumentAs(session);
    return true;
}

bool newDocument(Session& session) {
    if (!askToSave(session)) return false;
    AppState& app = session.app();
    session.replaceDocument([](Document& doc) {
        doc.version = {};
        doc.title.clear();
        doc.author.clear();
        resetStore(doc);
    });
    // From here the next Save asks for a name and the next Open dialog defaults to "ksb".
    app.hasFileName = false;
    app.lastKindKsb = true;
    app.currentTool = Tool::Select;
    app.documentPath = untitled;
    app.title = documentTitle(untitled);
    return true;
}

OpenResult openDocument(Session& session) {
    // Asked before the dialog opens, so a cancelled or failed save ends the command before a file
    // is chosen.
    if (!askToSave(session)) return OpenResult::Cancelled;
    AppState& app = session.app();
    const auto path = session.host().chooseOpenFile(
        startingInFolder(openDialog(app.language, app.lastKindKsb), app));
    if (!path) return OpenResult::Cancelled;
    rememberFolder(app, *path);
    return readDocument(session, *path);
}

OpenResult openRecentDocument(Session& session, const std::string& path) {
    if (!askToSave(session)) return OpenResult::Cancelled;
    // No dialog was used, so the remembered dialog folder stays as it is.
    return readDocument(session, path);
}

// Goes by the name alone, without looking at the file. Bitmaps are left out because readNamedFile
// turns them down; SMILES names count even when no SMILES reader is present.
bool isOpenable(std::string_view path) {
    const FileKind kind = fileKind(path);
    return kind == FileKind::Ksb || kind == FileKind::Molfile || kind == FileKind::SdFile ||
           kind == FileKind::Smiles || kind == FileKind::Metafile || kind == FileKind::Png ||
           kind == FileKind::Svg || kind == FileKind::Pdf;
}

// Does not ask about unsaved changes, so the caller must have none to lose. A picture that holds
// no drawing also ends in openKsb.
void openCommandLineDocument(Session& session, const std::string& path) {
    // Any other name is tried as a document, which says when it is none.
    if (readNamedFile(session, path) == OpenResult::NotRead) openKsb(session, path);
}

bool saveDocument(Session& session) {
    const AppState& app = session.app();
    // Passing false keeps a bitmap name from being written and gives a Molfile the ordinary
    // document title.
    if (!app.hasFileName) return saveUnderChosenName(session, false);
    switch (fileKind(app.documentPath)) {
    case FileKind::Ksb:
        if (!report(session, saveKsb(app.documentPath, session.document()))) return false;
        session.markSaved();
        rememberDocument(session, app.documentPath);
        return true;
    case FileKind::Molfile:
    case FileKind::SdFile:
        return report(session, saveMolfile(app.documentPath, session.document(),
                                           molfileKind(app.documentPath)));
    default:
        return false;
    }
}

bool saveDocumentAs(Session& session) {
    return saveUnderChosenName(session, true);
}

// Asks nothing, so askToSave has to come first where changes matter.
void closeDocument(Session& session) {
    AppState& app = session.app();
    app.hasFileName = false;
    session.replaceDocument([](Document& doc) { resetStore(doc); });
    app.title = mainTitle;
}

std::optional<IoResult> writePendingBitmap(AppState& app, int32_t width, int32_t height,
                                           std::span<const uint32_t> pixels) {
    // No value means that no bitmap was waiting, which the caller can tell from a result of the
    // writing.
    if (!app.bitmapPending) return std::nullopt;
    // Cleared before writing, so a write that fails is reported once and not tried again at the
    // next paint.
    app.bitmapPending = false;
    return writeFile(app.saveAsPath, bmpFile(width, height, pixels));
}

} // namespace kestro
