// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/convert.h"

#include "core/app/settings.h"
#include "core/common/atomic_file.h"
#include "core/common/texts.h"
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

/// Message boxes become lines on stderr.
class StreamHost : public Host {
public:
    explicit StreamHost(std::ostream& out) : out_(out) {}
    std::string subject; ///< the file the messages are about
    MessageAnswer messageBox(std::string_view text, std::string_view, MessageIcon icon,
                             MessageButtons) override {
        std::string line(text);
        std::replace(line.begin(), line.end(), '\r', ' ');
        std::replace(line.begin(), line.end(), '\n', ' ');
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out_ << "kestrobel: " << subject << ": " << (icon == MessageIcon::Error ? "error: " : "") << line << '\n';
        return MessageAnswer::Ok;
    }

private:
    std::ostream& out_;
};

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

    StreamHost host(err);
    Document doc;
    host.subject = request.in;
    const auto measure = makeMeasuringSurface();
    const ReadContext context{settings, English, host, *measure, {}};
    if (inExt == ".mol") {
        if (!readMolfile(request.in, doc, context)) return ConvertFailed;
    } else {
        const KsbReadResult read = readKsb(request.in, doc, context);
        if (read.status == KsbStatus::Unsupported)
            err << "kestrobel: error: '" << request.in << "' is KSB version " << read.major << '.'
                << read.minor << ", which cannot be read\n";
        if (read.status != KsbStatus::Loaded) return ConvertFailed;
    }

    host.subject = request.out;
    if (outExt == ".ksb") return saveKsb(request.out, doc, English, host) ? ConvertOk : ConvertFailed;
    if (outExt == ".mol") {
        const MolfileSave saved = saveMolfile(request.out, doc, English, host);
        if (saved == MolfileSave::WriteFailed)
            err << "kestrobel: " << request.out << ": error: the file could not be written\n";
        return saved == MolfileSave::Saved ? ConvertOk : ConvertFailed;
    }

    bool written = false;
    if (outExt == ".emf") {
        selectEverything(doc);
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
