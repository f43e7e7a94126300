// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What the document readers need besides the file: settings, language, the host for
/// messages, and text metrics to measure the atom labels they generate.
#pragma once

#include "core/common/rgb.h"
#include "core/common/text_metrics.h"

#include <cstdint>

namespace kestro {

class Host;
struct Settings;

struct ReadContext {
    const Settings& settings;
    int32_t language;
    Host& host;
    TextMetrics& measure;
    Rgb drawingColor; ///< text colour of generated labels
};

} // namespace kestro
