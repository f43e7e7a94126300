// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief What the document readers need besides the file: settings and text metrics to
/// measure the atom labels they generate.
#pragma once

#include "core/common/rgb.h"
#include "core/common/text_metrics.h"

namespace kestro {

struct Settings;

struct ReadContext {
    const Settings& settings;
    TextMetrics& measure;
    Rgb drawingColor; ///< text colour of generated labels
};

} // namespace kestro
