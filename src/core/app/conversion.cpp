// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/conversion.h"

#include "core/app/session.h"
#include "core/common/atomic_file.h"
#include "core/formats/ksb.h"
#include "core/formats/molfile.h"
#include "core/formats/picture_drawing.h"
#include "core/host.h"
#include "core/model/selection_bounds.h"
#include "core/render/page_svg_surface.h"
#include "core/render/selection_picture.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <vector>

namespace kestro {

namespace {

/// The command line has no window to paint and asks nothing.
class QuietHost : public Host {
  public:
    // Answers at once, so nothing waits for a user; the text is dropped. What the command line
    // prints about reading and writing goes through reported() instead.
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
            // Both ends are clamped to the text's size, so a last line without a line end is taken
            // whole and the loop then stops. Blank lines print nothing: "a\r\n\r\nb" gives two
            // lines.
            const size_t end = std::min(text.find('\n'), text.size());
            std::string_view line = text.substr(0, end);
            text.remove_prefix(std::min(end + 1, text.size()));
            while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                line.remove_suffix(1);
            if (!line.empty()) err << "kestrobel: " << subject << ": " << kind << line << '\n';
        }
    }
    // The message does not decide the result: a reader can warn and still have done its work.
    return result.done();
}

/// A whole number of at most four digits.
std::optional<int32_t> smallNumber(std::string_view text) {
    // from_chars accepts a minus sign, so "-5" gives -5 and callers must check the range
    // themselves. "+5", " 5" and "12x" give nothing, the last because parsing must reach the end
    // of the text.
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

// Gives the extension in lower case with its dot: "A.MOL" gives ".mol", a name without one gives
// an empty string. The lambda takes unsigned char because std::tolower is undefined for negative
// char values.
std::string extensionOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// SD files share the Molfile reader, so they are no format of their own here, unlike in
// outputFormatOf, where saving needs to know the kind.
std::optional<InputFormat> inputFormatOf(const std::string& path) {
    const std::string ext = extensionOf(path);
    if (ext == ".ksb") return InputFormat::Ksb;
    if (ext == ".mol" || ext == ".sdf" || ext == ".sd") return InputFormat::Molfile;
    if (ext == ".smi") return InputFormat::Smiles;
    if (ext == ".png" || ext == ".svg" || ext == ".pdf" || ext == ".emf")
        return InputFormat::Picture;
    return std::nullopt;
}

std::optional<OutputFormat> outputFormatOf(const std::string& path) {
    const std::string ext = extensionOf(path);
    if (ext == ".ksb") return OutputFormat::Ksb;
    if (ext == ".mol") return OutputFormat::Molfile;
    if (ext == ".sdf" || ext == ".sd") return OutputFormat::SdFile;
    if (ext == ".smi") return OutputFormat::Smiles;
    if (ext == ".png") return OutputFormat::Png;
    if (ext == ".svg") return OutputFormat::Svg;
    if (ext == ".pdf") return OutputFormat::Pdf;
    if (ext == ".emf") return OutputFormat::Emf;
    return std::nullopt;
}

// Files and options may come in any order. The loop checks mostly single values; combinations wait
// until it is done, since the option or file they depend on may come later. Each failure writes
// its message to `err` and returns nullopt.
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
            // Text that is no number becomes 0, which the range check after the loop refuses.
            request.scale = smallNumber(args[++i]).value_or(0);
            scaleGiven = true;
        } else if (a == "--dpi") {
            // The fallback is -1 and not 0, because a dpi of 0 means further down that the option
            // was not given.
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
    // Tests whether the option was given, not its value, so an explicit "--scale 1" together with
    // --crop is refused as well.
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
    // The outputs are compared with the lower-case extension, dot included. --margin needs no row:
    // it has already been tied to --crop, whose row covers it.
    const OptionUse uses[] = {
        {"--scale", scaleGiven, {".png"}},
        {"--dpi", request.picture.dpi != 0, {".png"}},
        {"--crop", request.picture.crop, {".png", ".svg", ".pdf"}},
        {"--transparent", request.picture.transparent, {".png", ".svg"}},
    };
    for (const OptionUse& use : uses) {
        if (!use.given ||
            std::find(use.outputs.begin(), use.outputs.end(), out) != use.outputs.end())
            continue;
        err << "kestrobel: " << use.option << " is for";
        // Joins the list as a sentence: --crop with an .smi output gives "--crop is for .png, .svg
        // and .pdf output".
        for (size_t k = 0; k < use.outputs.size(); ++k)
            err << (k == 0 ? " " : k + 1 == use.outputs.size() ? " and " : ", ") << use.outputs[k];
        err << " output\n";
        return std::nullopt;
    }
    return request;
}

// Checks formats and tools, reads the document, makes SVG pages and metafiles in memory, and only
// then prints warnings and writes. Each return of ConvertElsewhere comes before anything is
// printed or written, so the whole conversion can be made again by other means without doubled
// messages. New steps must keep that order.
ConvertExit convertDocument(const ConvertRequest& request, const Settings& settings,
                            const ConvertTools& tools, std::ostream& err) {
    // A record is Molfile text whatever its name says: "x.sdf record 3" has no extension that
    // inputFormatOf knows.
    const std::optional<InputFormat> in =
        request.record ? InputFormat::Molfile : inputFormatOf(request.in);
    const std::optional<OutputFormat> out = outputFormatOf(request.out);
    if (!in) {
        err << "kestrobel: cannot read '" << request.in
            << "': the input must be a .ksb, .mol, .sdf, .sd or .smi file, or a .png, .svg, .pdf "
               "or .emf picture made by Kestrobel\n";
        return ConvertUsage;
    }
    if (!out) {
        err << "kestrobel: cannot write '" << request.out
            << "': the output must be a .ksb, .mol, .sdf, .sd, .smi, .png, .svg, .pdf or .emf "
               "file\n";
        return ConvertUsage;
    }
    // parseConvertArguments makes the same check, but a request can also be filled in directly.
    if (request.scale < 1 || request.scale > 16) {
        err << "kestrobel: --scale takes a whole number from 1 to 16\n";
        return ConvertUsage;
    }
    // `read` is tested for SMILES output too, and `write` is later called without a test of its
    // own, so tools that set one must set both.
    const bool smiles = *in == InputFormat::Smiles || *out == OutputFormat::Smiles;
    // Without a painter, the core writes the screen's page as an SVG when it can.
    const bool pageSvg =
        !tools.pictures && *out == OutputFormat::Svg && request.picture.screenPage();
    if ((isPainted(*out) && !tools.pictures && !pageSvg) || (smiles && !tools.smiles.read))
        return ConvertElsewhere;

    // What is said is held back until it is known that the conversion happens here.
    std::ostringstream said;
    QuietHost host;
    Session session(host, tools.measure);
    session.settings() = settings;
    IoResult read;
    session.replaceDocument([&](Document& doc) {
        if (request.record) {
            // Read from memory, so the split file is not opened again for each of its records.
            std::istringstream record(*request.record);
            read = readMolfile(record, doc, session.readContext());
        } else {
            switch (*in) {
            case InputFormat::Ksb:
                read = readKsb(request.in, doc, session.readContext());
                break;
            case InputFormat::Molfile:
                read = readMolfile(request.in, doc, session.readContext());
                break;
            case InputFormat::Smiles:
                read = tools.smiles.read(request.in, doc, session.readContext());
                break;
            case InputFormat::Picture:
                read = readPicture(request.in, doc, session.readContext());
                break;
            }
        }
    });
    const bool readDone = reported(said, request.in, read);
    // Comes before the failure test: when measuredExactly() is false, even a failed read is left
    // to be done elsewhere, and the messages in `said` are dropped.
    if (!tools.measuredExactly()) return ConvertElsewhere;
    if (!readDone) {
        err << said.str();
        return ConvertFailed;
    }
    // Without --strict a partial read goes on, and its messages are printed once the conversion is
    // sure to happen here.
    if (read.partial() && request.strict) {
        err << said.str() << "kestrobel: " << request.in
            << ": error: read only in part, and --strict was given; nothing written\n";
        return ConvertFailed;
    }
    const Document& doc = session.document();
    // Only these two inputs must hold atoms; a .ksb document or a picture without any is still
    // converted.
    if ((*in == InputFormat::Molfile || *in == InputFormat::Smiles) && doc.atomCount == 0) {
        err << said.str() << "kestrobel: " << request.in << ": error: the file holds no atoms\n";
        return ConvertFailed;
    }
    std::string pageFile;
    if (pageSvg) {
        const std::string page = screenPageSvgText(doc, settings, tools.measure);
        // Making the page can measure more text, so measuredExactly() is asked again after it. The
        // document is then put into the SVG as KSB, which lets the picture serve as an input
        // later.
        if (page.empty() || !tools.measuredExactly()) return ConvertElsewhere;
        pageFile = svgWithDrawing(page, writeKsb(doc));
    }
    std::string metafile;
    if (*out == OutputFormat::Emf) {
        // The comment is made before everything is selected, so the drawing it carries is the
        // document as it stood before that step. The selection is needed because selectionMetafile
        // draws what is selected.
        const std::string comment = emfDrawingComment(writeKsb(doc));
        session.edit([](EditContext& ctx) {
            selectEverything(ctx.doc);
            return EditResult{};
        });
        metafile = selectionMetafile(doc, settings, tools.measure, comment);
        if (!tools.measuredExactly()) return ConvertElsewhere;
    }
    // From here on ConvertElsewhere is no longer returned, so the messages held back can be shown.
    err << said.str();

    // These formats are written straight from the document. The last branch of the choice takes
    // the SD file, the one kind left.
    if (!isPainted(*out) && *out != OutputFormat::Emf) {
        const IoResult saved = *out == OutputFormat::Ksb      ? saveKsb(request.out, doc)
                               : *out == OutputFormat::Smiles ? tools.smiles.write(request.out, doc)
                               : *out == OutputFormat::Molfile
                                   ? saveMolfile(request.out, doc, MolfileKind::Molfile)
                                   : saveMolfile(request.out, doc, MolfileKind::SdFile);
        return reported(err, request.out, saved) ? ConvertOk : ConvertFailed;
    }
    // An EMF or a page SVG has been made above. Any other output reaching this point is a painted
    // one, and the early test has made sure that tools.pictures is set for it.
    const std::optional<std::string> picture =
        *out == OutputFormat::Emf ? std::optional(std::move(metafile))
        : pageSvg                 ? std::optional(std::move(pageFile))
                                  : tools.pictures(request, doc, settings, *out);
    if (!picture) {
        err << "kestrobel: " << request.out << ": error: the picture could not be drawn\n";
        return ConvertFailed;
    }
    // The picture is complete in memory before this function touches the output, so one that could
    // not be drawn has already returned above.
    if (const WriteResult written = writeFileAtomically(request.out, *picture); !written) {
        (void)reported(err, request.out, saveFailure(request.out, written));
        return ConvertFailed;
    }
    return ConvertOk;
}

} // namespace kestro
