// SPDX-License-Identifier: GPL-3.0-or-later
// Any KSB document that loads must draw on screen, on paper, as a metafile and as both SVG
// pictures without fault; the metafile must pass libuemf's record checks, and each SVG must be
// well-formed XML with font sizes in the range every reader takes.

#include "core/app/settings.h"
#include "core/common/codepage.h"
#include "core/formats/ksb.h"
#include "core/model/selection_bounds.h"
#include "core/render/document_renderer.h"
#include "core/render/height_metrics.h"
#include "core/render/measuring_surface.h"
#include "core/render/output_limits.h"
#include "core/render/selection_picture.h"
#include "fuzz_support.h"

#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>

#include <sstream>

#ifdef KESTRO_FUZZ_SVG
#include "qt/picture_export.h"

#include <QGuiApplication>
#include <QXmlStreamReader>

#include <cstdlib>
#endif

using namespace kestro;

namespace {

// Steps from record to record by the size each one states, counting them as it goes. What the loop
// leaves behind, the last type and the count, is compared with the end marker and the header
// afterwards.
void requireReadableMetafile(const std::string& file) {
    const char* const begin = file.data();
    const char* const end = begin + file.size();
    uint32_t records = 0;
    uint32_t type = 0;
    for (const char* p = begin; p < end; ++records) {
        uint32_t size = 0;
        // The size check must come first: it fills `size` and `type`, and it bounds the record by
        // `end` before U_emf_record_safe looks inside it.
        fuzz::require(U_emf_record_sizeok(p, end, &size, &type, 1) == 1);
        fuzz::require(U_emf_record_safe(p) == 1);
        p += size;
    }
    // An empty file leaves `type` at 0, which is not U_EMR_EOF, so the header below is not read
    // from nothing.
    fuzz::require(type == U_EMR_EOF);
    const auto* header = reinterpret_cast<const U_EMRHEADER*>(begin);
    fuzz::require(header->nBytes == file.size() && header->nRecords == records);
}

#ifdef KESTRO_FUZZ_SVG
// A parse error also makes atEnd() true, so the loop ends on broken XML and hasError() has to be
// asked afterwards.
void requireReadableSvg(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto size = xml.attributes().value(QLatin1String("font-size"));
        if (!size.isEmpty()) fuzz::require(size.toDouble() <= maxOutputFontHeight);
    }
    fuzz::require(!xml.hasError());
}
#endif

} // namespace

#ifdef KESTRO_FUZZ_SVG
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Must be set before the application object picks its platform plugin. The 0 keeps a value
    // already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Settings settings;
    HeightMetrics metrics;
    MeasuringSurface measure(metrics);
    const ReadContext context{settings, measure, {}};
    std::istringstream in(fuzz::bytes(data, size));
    Document doc;
    if (!readKsb(in, doc, context).done()) return 0;

    // Each pass gets metrics of its own, apart from those used while loading.
    HeightMetrics screenMetrics, paperMetrics;
    MeasuringSurface screen(screenMetrics), paper(paperMetrics);
    documentPass(screen, doc, RenderMode::Screen, 0, 0, settings);
    documentPass(paper, doc, RenderMode::Paper, 0, 0, settings);
#ifdef KESTRO_FUZZ_SVG
    requireReadableSvg(screenPageSvg(doc, settings));
#endif
    // The two exports that follow draw the selection, so everything has to be selected first.
    selectEverything(doc);
    requireReadableMetafile(selectionMetafile(doc, settings, measure));
#ifdef KESTRO_FUZZ_SVG
    const std::string title = bytesToDisplayUtf8(doc.title, codePageForCharset(1));
    requireReadableSvg(QByteArray::fromStdString(
        selectionSvg(doc, settings, measure, pageArea(), {false, title, {}})));
#endif
    return 0;
}
