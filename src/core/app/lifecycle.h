// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The document's life: New, Open, Save, Save As, Close and Exit with the modified flag,
/// the save-changes question, the file dialogs, the format a file name means and the title, and
/// the document named on the command line.
#pragma once

#include "core/common/texts.h"
#include "core/formats/io_result.h"
#include "core/host.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kestro {

class Session;
struct AppState;

inline constexpr Text saveChangesQuestion{"Save current changes?", "Сохранить текущие изменения?"};
inline constexpr Text openDialogTitle{"Select file to load", "Выберите файл для чтения"};
inline constexpr Text saveDialogTitle{"Select file to save", "Выберите имя файла для сохранения"};

/// What a file name means to the file commands.
enum class FileKind { Other, Ksb, Molfile, SdFile, Smiles, Metafile, Bitmap, Png, Svg, Pdf };

/// A name ending in ".sdf" or ".sd" (in either case) is an SD file; otherwise the third
/// character from the end alone decides, in either case: k KSB, m Molfile, e metafile,
/// b bitmap. A name of fewer than three characters is Other. Of the others, names ending in
/// ".png", ".svg" or ".pdf", in either case, are those pictures.
FileKind fileKind(std::string_view path);

/// Whether the file commands can open a file of this name: KSB, Molfile or SD file, or a
/// picture that may carry a drawing (metafile, PNG, SVG, PDF).
bool isOpenable(std::string_view path);

inline constexpr Text pictureSaveFailed{"Failed to save this picture.",
                                        "Не удалось сохранить этот рисунок."};

/// "Kestrobel - [path]", the title after a Molfile was saved with Save As.
std::string molfileTitle(std::string_view path);

// The file dialogs start in the document's folder, else in the last folder used; a document
// opened or saved heads the recent list. Both are written to the settings file at once.

/// The open dialog: all supported files first, then KSB, Molfile and SD files and the pictures
/// that carry a drawing; the default extension follows the last document kind.
FileDialog openDialog(int32_t language, bool lastKindKsb);
/// The save dialog: KSB, Molfile, SD file, metafile, PNG, SVG and PDF, default extension "ksb".
FileDialog saveDialog(int32_t language);

/// Shows the message of a reader or writer in a message box with an OK button, in the
/// program's language; a result without a message, or with one the editor keeps quiet about,
/// shows nothing.
void showMessage(Host& host, const IoResult& result, int32_t language);

/// The save-changes question, asked only when the drawing is modified. Yes saves (Save with a
/// file name, else Save As) and goes on only when a file was written; No goes on; Cancel stops.
/// Returns whether the command that asked may go on.
bool askToSave(Session& session);

/// New: after the question, an empty "Untitled" KSB document, tool 1. False when cancelled;
/// the window then shows the document from its top-left corner.
bool newDocument(Session& session);

enum class OpenResult {
    Cancelled, ///< nothing changed, unless the question's Yes saved the drawing
    NotRead,   ///< a name of neither format: the drawing stays, with its history
    Read,      ///< the reader ran; the title and path name the file even when it failed
};

/// Open: the question, the open dialog, then the reader the name chooses. A file that could not
/// be read, or was read only in part, is not one Save may overwrite. A picture gives the drawing
/// it carries, as a document without a file name; a picture without one is NotRead, with a
/// message.
OpenResult openDocument(Session& session);

/// Open of a document named already (a recent one, or a file dropped on the window): the
/// question, then the reader the name chooses, as Open does after its dialog.
OpenResult openRecentDocument(Session& session, const std::string& path);

/// The document named on the command line, read by its name as Open reads it (any other name
/// as KSB), without the question and with the current tool as it is. The title and path name
/// the file even when it could not be read; Save may then not overwrite it.
void openCommandLineDocument(Session& session, const std::string& path);

/// Save: a document with a file name is written where it came from; one without asks for a
/// name as Save As does (without its bitmap choice). A KSB file written is the saved state.
/// True when a file was written.
bool saveDocument(Session& session);

/// Save As: the save dialog, then by the name: KSB, Molfile, the metafile of the whole drawing,
/// a PNG, SVG or PDF picture made as the picture settings say, or a bitmap written by the draw
/// window's next paint. Every picture but the bitmap carries the document. A save that fails
/// changes nothing. True when a file was written now (the bitmap is written later).
bool saveDocumentAs(Session& session);

/// The draw window closed: the store is emptied, the history forgotten and the title is the
/// program's name.
void closeDocument(Session& session);

/// Writes the draw window's picture to the save-as path when a bitmap is pending, clearing the
/// request first. `pixels` as bmpFile takes them. What the writer said, or nothing when no
/// bitmap was pending.
std::optional<IoResult> writePendingBitmap(AppState& app, int32_t width, int32_t height,
                                           std::span<const uint32_t> pixels);

} // namespace kestro
