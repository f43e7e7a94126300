// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/convert.h"

#include "chem/smiles_file.h"
#include "core/app/session.h"
#include "core/app/settings.h"
#include "core/common/atomic_file.h"
#include "core/formats/ksb.h"
#include "core/formats/molfile.h"
#include "core/host.h"
#include "core/formats/picture_drawing.h"
#include "core/model/selection_bounds.h"
#include "core/render/selection_picture.h"
#include "qt/picture_export.h"
#include "qt/qpainter_surface.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <vector>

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

bool isPicture(std::string_view ext) {
    return ext == ".png" || ext == ".svg" || ext == ".pdf" || ext == ".emf";
}

/// Reads a KSB, Molfile, SD or SMILES file, or the drawing a picture carries, in place of the
/// drawing.
IoResult readInput(const std::string& path, const std::string& ext, Document& doc,
                   const ReadContext& context) {
    if (isSmilesExtension(ext)) return readSmilesFile(path, doc, context);
    if (isPicture(ext)) return readPicture(path, doc, context);
    if (ext == ".ksb") return readKsb(path, doc, context);
    return readMolfile(path, doc, context);
}

/// A whole number of at most four digits.
std::optional<int32_t> smallNumber(std::string_view text) {
    int32_t v = 0;
    if (text.empty() || text.size() > 4) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

/// Which outputs each picture option is for.
struct OptionUse {
    std::string_view option;
    bool given;
    std::vector<std::string_view> outputs;
};

} // namespace

std::optional<ConvertRequest> parseConvertArguments(std::span<const std::string_view> args,
                                                    std::ostream& err) {
    ConvertRequest request;
    std::vector<std::string_view> files;
    bool scaleGiven = false, marginGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        const bool takesValue = a == "--scale" || a == "--dpi" || a == "--margin";
        if (takesValue && i + 1 >= args.size()) {
            err << "kestrobel: " << a << " takes a number\n";
            return std::nullopt;
        }
        if (a == "--scale") {
            request.scale = smallNumber(args[++i]).value_or(0);
            scaleGiven = true;
        } else if (a == "--dpi") {
            request.picture.dpi = smallNumber(args[++i]).value_or(-1);
            if (request.picture.dpi < minPictureDpi || request.picture.dpi > maxPictureDpi) {
                err << "kestrobel: --dpi takes a whole number from " << minPictureDpi << " to "
                    << maxPictureDpi << "\n";
                return std::nullopt;
            }
        } else if (a == "--margin") {
            request.picture.margin = smallNumber(args[++i]).value_or(-1);
            marginGiven = true;
            if (request.picture.margin < 0 || request.picture.margin > 1000) {
                err << "kestrobel: --margin takes a whole number of units from 0 to 1000\n";
                return std::nullopt;
            }
        } else if (a == "--crop") {
            request.picture.crop = true;
        } else if (a == "--transparent") {
            request.picture.transparent = true;
        } else if (a == "--strict") {
            request.strict = true;
        } else if (a.starts_with("--")) {
            err << "kestrobel: unknown option '" << a << "'\n";
            return std::nullopt;
        } else {
            files.push_back(a);
        }
    }
    if (files.size() != 2) {
        err << "kestrobel: --convert takes an input and an output file\n";
        return std::nullopt;
    }
    request.in = files[0];
    request.out = files[1];
    if (request.scale < 1 || request.scale > 16) {
        err << "kestrobel: --scale takes a whole number from 1 to 16\n";
        return std::nullopt;
    }
    if (scaleGiven && !request.picture.screenPage()) {
        err << "kestrobel: --scale is for the screen's page; it does not go with --dpi, --crop "
               "or --transparent\n";
        return std::nullopt;
    }
    if (marginGiven && !request.picture.crop) {
        err << "kestrobel: --margin goes with --crop\n";
        return std::nullopt;
    }
    const std::string out = extensionOf(request.out);
    const OptionUse uses[] = {
        {"--scale", scaleGiven, {".png"}},
        {"--dpi", request.picture.dpi != 0, {".png"}},
        {"--crop", request.picture.crop, {".png", ".svg", ".pdf"}},
        {"--transparent", request.picture.transparent, {".png", ".svg"}},
    };
    for (const OptionUse& use : uses) {
        if (!use.given || std::find(use.outputs.begin(), use.outputs.end(), out) != use.outputs.end())
            continue;
        err << "kestrobel: " << use.option << " is for";
        for (size_t k = 0; k < use.outputs.size(); ++k)
            err << (k == 0 ? " " : k + 1 == use.outputs.size() ? " and " : ", ") << use.outputs[k];
        err << " output\n";
        return std::nullopt;
    }
    return request;
}

ConvertExit convertDocument(const ConvertRequest& request, const Settings& settings, std::ostream& err) {
    const std::string inExt = extensionOf(request.in), outExt = extensionOf(request.out);
    const bool molfileIn = inExt == ".mol" || isSdExtension(inExt) || isSmilesExtension(inExt);
    if (inExt != ".ksb" && !molfileIn && !isPicture(inExt)) {
        err << "kestrobel: cannot read '" << request.in
            << "': the input must be a .ksb, .mol, .sdf, .sd or .smi file, or a .png, .svg, .pdf "
               "or .emf picture made by Kestrobel\n";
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

    QuietHost host;
    const auto measure = makeMeasuringSurface();
    Session session(host, *measure);
    session.settings() = settings;
    IoResult read;
    session.replaceDocument([&](Document& doc) {
        read = readInput(request.in, inExt, doc, session.readContext());
    });
    if (!reported(err, request.in, read)) return ConvertFailed;
    if (read.partial() && request.strict) {
        err << "kestrobel: " << request.in
            << ": error: read only in part, and --strict was given; nothing written\n";
        return ConvertFailed;
    }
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
        const std::string comment = emfDrawingComment(writeKsb(doc));
        session.edit([](EditContext& ctx) {
            selectEverything(ctx.doc);
            return EditResult{};
        });
        written =
            writeFileAtomically(request.out, selectionMetafile(doc, settings, *measure, comment));
    } else {
        const PictureOptions& picture = request.picture;
        written = outExt == ".png"   ? writePng(request.out, doc, settings, request.scale, picture)
                  : outExt == ".svg" ? writeSvg(request.out, doc, settings, picture)
                                     : writePdf(request.out, doc, settings, picture);
    }
    if (!written) {
        err << "kestrobel: " << request.out << ": error: the picture could not be written\n";
        return ConvertFailed;
    }
    return ConvertOk;
}

} // namespace kestro
