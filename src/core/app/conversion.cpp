// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/conversion.h"

#include "core/app/session.h"
#include "core/common/atomic_file.h"
#include "core/formats/ksb.h"
#include "core/formats/molfile.h"
#include "core/host.h"
#include "core/model/selection_bounds.h"
#include "core/render/selection_picture.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>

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

/// Prints a reader's or writer's message about `subject` as one English line,
/// "kestrobel: FILE: [error: ]TEXT"; true when the reader or writer did its work.
bool reported(std::ostream& err, std::string_view subject, const IoResult& result) {
    if (result.message) {
        std::string line = result.message->en;
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::replace(line.begin(), line.end(), '\n', ' ');
        while (!line.empty() && line.back() == ' ') line.pop_back();
        err << "kestrobel: " << subject << ": "
            << (result.message->severity == Severity::Error ? "error: " : "") << line << '\n';
    }
    return result.done();
}

std::string extensionOf(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

} // namespace

std::optional<InputFormat> inputFormatOf(const std::string& path) {
    const std::string ext = extensionOf(path);
    if (ext == ".ksb") return InputFormat::Ksb;
    if (ext == ".mol") return InputFormat::Molfile;
    return std::nullopt;
}

std::optional<OutputFormat> outputFormatOf(const std::string& path) {
    const std::string ext = extensionOf(path);
    if (ext == ".ksb") return OutputFormat::Ksb;
    if (ext == ".mol") return OutputFormat::Molfile;
    if (ext == ".png") return OutputFormat::Png;
    if (ext == ".svg") return OutputFormat::Svg;
    if (ext == ".pdf") return OutputFormat::Pdf;
    if (ext == ".emf") return OutputFormat::Emf;
    return std::nullopt;
}

ConvertExit convertDocument(const ConvertRequest& request, const Settings& settings,
                            const ConvertTools& tools, std::ostream& err) {
    const std::optional<InputFormat> in =
        request.record ? InputFormat::Molfile : inputFormatOf(request.in);
    const std::optional<OutputFormat> out = outputFormatOf(request.out);
    if (!in) {
        err << "kestrobel: cannot read '" << request.in << "': the input must be a .ksb or .mol file\n";
        return ConvertUsage;
    }
    if (!out) {
        err << "kestrobel: cannot write '" << request.out
            << "': the output must be a .ksb, .mol, .png, .svg, .pdf or .emf file\n";
        return ConvertUsage;
    }
    if (request.scale < 1 || request.scale > 16) {
        err << "kestrobel: --scale takes a whole number from 1 to 16\n";
        return ConvertUsage;
    }
    if (isPainted(*out) && !tools.pictures) return ConvertElsewhere;

    // What is said is held back until it is known that the conversion happens here.
    std::ostringstream said;
    QuietHost host;
    Session session(host, tools.measure);
    session.settings() = settings;
    IoResult read;
    session.replaceDocument([&](Document& doc) {
        if (request.record) {
            std::istringstream record(*request.record);
            read = readMolfile(record, doc, session.readContext());
        } else {
            read = *in == InputFormat::Molfile ? readMolfile(request.in, doc, session.readContext())
                                               : readKsb(request.in, doc, session.readContext());
        }
    });
    const bool readDone = reported(said, request.in, read);
    if (!tools.measuredExactly()) return ConvertElsewhere;
    if (!readDone) {
        err << said.str();
        return ConvertFailed;
    }
    const Document& doc = session.document();
    std::string metafile;
    if (*out == OutputFormat::Emf) {
        session.edit([](EditContext& ctx) {
            selectEverything(ctx.doc);
            return EditResult{};
        });
        metafile = selectionMetafile(doc, settings, tools.measure);
        if (!tools.measuredExactly()) return ConvertElsewhere;
    }
    err << said.str();

    if (*out == OutputFormat::Ksb || *out == OutputFormat::Molfile) {
        const IoResult saved =
            *out == OutputFormat::Ksb ? saveKsb(request.out, doc) : saveMolfile(request.out, doc);
        return reported(err, request.out, saved) ? ConvertOk : ConvertFailed;
    }
    const bool written = *out == OutputFormat::Emf
                             ? writeFileAtomically(request.out, metafile)
                             : tools.pictures(request.out, doc, settings, *out, request.scale);
    if (!written) {
        err << "kestrobel: " << request.out << ": error: the picture could not be written\n";
        return ConvertFailed;
    }
    return ConvertOk;
}

} // namespace kestro
