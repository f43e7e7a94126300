// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/convert.h"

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

ConvertExit convertDocument(const ConvertRequest& request, const Settings& settings, std::ostream& err) {
    const std::string inExt = extensionOf(request.in), outExt = extensionOf(request.out);
    if (inExt != ".ksb" && inExt != ".mol") {
        err << "kestrobel: cannot read '" << request.in << "': the input must be a .ksb or .mol file\n";
        return ConvertUsage;
    }
    if (outExt != ".ksb" && outExt != ".mol" && outExt != ".png" && outExt != ".svg" &&
        outExt != ".pdf" && outExt != ".emf") {
        err << "kestrobel: cannot write '" << request.out
            << "': the output must be a .ksb, .mol, .png, .svg, .pdf or .emf file\n";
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
        read = inExt == ".mol" ? readMolfile(request.in, doc, session.readContext())
                               : readKsb(request.in, doc, session.readContext());
    });
    if (!reported(err, request.in, read)) return ConvertFailed;
    const Document& doc = session.document();

    if (outExt == ".ksb" || outExt == ".mol") {
        const IoResult saved =
            outExt == ".ksb" ? saveKsb(request.out, doc) : saveMolfile(request.out, doc);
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
