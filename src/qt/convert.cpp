// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/convert.h"

#include "chem/smiles_file.h"
#include "core/app/session.h"
#include "core/app/settings.h"
#include "core/common/atomic_file.h"
#include "core/formats/ksb.h"
#include "core/formats/molfile.h"
#include "core/host.h"
#include "core/model/selection_bounds.h"
#include "core/render/selection_picture.h"
#include "qt/picture_export.h"
#include "qt/qpainter_surface.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace kestro {

namespace {

/// The command line has no window to paint and asks nothing.
class QuietHost : public Host {
  public:
    MessageAnswer messageBox(std::string_view, std::string_view, MessageIcon,
                             MessageButtons) override {
        return MessageAnswer::Ok;
    }
};

/// Prints a reader's or writer's message about `subject`, each of its lines as
/// "kestrobel: FILE: error: TEXT" or, for what it only tells, "kestrobel: FILE: warning: TEXT";
/// true when the reader or writer did its work.
bool reported(std::ostream& err, std::string_view subject, const IoResult& result) {
    if (result.message) {
        const std::string_view kind =
            result.message->severity == Severity::Error ? "error: " : "warning: ";
        std::string_view text = result.message->en;
        while (!text.empty()) {
            const size_t end = std::min(text.find('\n'), text.size());
            std::string_view line = text.substr(0, end);
            text.remove_prefix(std::min(end + 1, text.size()));
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.remove_suffix(1);
            if (!line.empty()) err << "kestrobel: " << subject << ": " << kind << line << '\n';
        }
    }
    return result.done();
}

std::string extensionOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

bool isSdExtension(const std::string& ext) {
    return ext == ".sdf" || ext == ".sd";
}

bool isSmilesExtension(const std::string& ext) {
    return ext == ".smi";
}

/// Reads a KSB, Molfile, SD or SMILES file in place of the drawing.
IoResult readInput(const std::string& path, const std::string& ext, Document& doc,
                   const ReadContext& context) {
    if (isSmilesExtension(ext)) return readSmilesFile(path, doc, context);
    if (ext == ".ksb") return readKsb(path, doc, context);
    return readMolfile(path, doc, context);
}

} // namespace

ConvertExit convertDocument(const ConvertRequest& request, const Settings& settings, std::ostream& err) {
    const std::string inExt = extensionOf(request.in), outExt = extensionOf(request.out);
    const bool molfileIn = inExt == ".mol" || isSdExtension(inExt) || isSmilesExtension(inExt);
    if (inExt != ".ksb" && !molfileIn) {
        err << "kestrobel: cannot read '" << request.in
            << "': the input must be a .ksb, .mol, .sdf, .sd or .smi file\n";
        return ConvertUsage;
    }
    const bool molfileOut = outExt == ".mol" || isSdExtension(outExt);
    if (outExt != ".ksb" && !molfileOut && !isSmilesExtension(outExt) && outExt != ".png" &&
        outExt != ".svg" && outExt != ".pdf" && outExt != ".emf") {
        err << "kestrobel: cannot write '" << request.out
            << "': the output must be a .ksb, .mol, .sdf, .sd, .smi, .png, .svg, .pdf or .emf "
               "file\n";
        return ConvertUsage;
    }
    if (request.scale < 1 || request.scale > 16) {
        err << "kestrobel: --scale takes a whole number from 1 to 16\n";
        return ConvertUsage;
    }

    QuietHost host;
    const auto measure = makeMeasuringSurface();
    Session session(host, *measure);
    session.settings() = settings;
    IoResult read;
    session.replaceDocument([&](Document& doc) {
        read = readInput(request.in, inExt, doc, session.readContext());
    });
    if (!reported(err, request.in, read)) return ConvertFailed;
    const Document& doc = session.document();
    if (molfileIn && doc.atomCount == 0) {
        err << "kestrobel: " << request.in << ": error: the file holds no atoms\n";
        return ConvertFailed;
    }

    if (isSmilesExtension(outExt))
        return reported(err, request.out, saveSmilesFile(request.out, doc)) ? ConvertOk
                                                                            : ConvertFailed;
    if (outExt == ".ksb" || molfileOut) {
        const MolfileKind kind = isSdExtension(outExt) ? MolfileKind::SdFile : MolfileKind::Molfile;
        const IoResult saved =
            outExt == ".ksb" ? saveKsb(request.out, doc) : saveMolfile(request.out, doc, kind);
        return reported(err, request.out, saved) ? ConvertOk : ConvertFailed;
    }

    bool written = false;
    if (outExt == ".emf") {
        session.edit([](EditContext& ctx) {
            selectEverything(ctx.doc);
            return EditResult{};
        });
        written = writeFileAtomically(request.out, selectionMetafile(doc, settings, *measure));
    } else {
        written = outExt == ".png"   ? writePng(request.out, doc, settings, request.scale)
                  : outExt == ".svg" ? writeSvg(request.out, doc, settings)
                                     : writePdf(request.out, doc, settings);
    }
    if (!written) {
        err << "kestrobel: " << request.out << ": error: the picture could not be written\n";
        return ConvertFailed;
    }
    return ConvertOk;
}

} // namespace kestro
