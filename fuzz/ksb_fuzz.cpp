// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes read as a KSB document must load without fault and leave a consistent store, and
// the file written from it must read back to the same file.

#include "core/app/settings.h"
#include "core/formats/ksb.h"
#include "core/render/height_metrics.h"
#include "core/render/measuring_surface.h"
#include "fuzz_support.h"

#include <sstream>

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Settings settings;
    HeightMetrics metrics;
    MeasuringSurface measure(metrics);
    const ReadContext context{settings, measure, {}};
    std::istringstream in(fuzz::bytes(data, size));
    Document doc;
    if (!readKsb(in, doc, context).done()) {
        fuzz::require(isEmpty(doc));
        return 0;
    }
    fuzz::requireConsistent(doc);

    const std::string once = writeKsb(doc);
    std::istringstream again(once);
    Document reread;
    fuzz::require(readKsb(again, reread, context).done());
    fuzz::requireConsistent(reread);
    fuzz::require(writeKsb(reread) == once);
    return 0;
}
