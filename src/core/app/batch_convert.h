// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief `--convert IN... --to FORMAT [--out DIR] [--split]`: many files converted in one
/// process, each on its own, on every core.
#pragma once

#include "core/app/conversion.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

struct BatchRequest {
    std::vector<std::string> inputs;
    std::string format; ///< the outputs' extension, without the dot: "svg"
    std::string folder; ///< where the outputs go; empty: beside each input
    bool split = false; ///< an SD file gives one output per record
    int32_t scale = 1;
    PictureOptions picture;
    bool strict = false;
    size_t threads = 0; ///< 0: one per core
};

/// The batch options after "--convert", with the picture options of one conversion; false
/// with a message in `error` when they are not a batch's.
bool parseBatch(const std::vector<std::string_view>& args, BatchRequest& request,
                std::string& error);

/// Whether the arguments after "--convert" ask for a batch (they name --to).
bool isBatch(const std::vector<std::string_view>& args);

/// The records of an SD file, each one's text without its "$$$$" line; blank records are left
/// out.
std::vector<std::string> sdRecords(std::string_view text);

/// Converts one request, with messages to the stream. Each worker thread makes its own.
using Converter = std::function<ConvertExit(const ConvertRequest&, std::ostream& err)>;

struct BatchResult {
    size_t converted = 0, failed = 0;
    /// Inputs with a conversion that must be made elsewhere (ConvertElsewhere).
    std::vector<std::string> elsewhere;
};

/// Runs the batch on `threads` workers, each with a converter from `makeConverter`. Messages
/// of each conversion go to `err` together; on a terminal (`progress`) one line tells how
/// far the batch is. The outputs' folders are flushed to the disk once, before it returns.
BatchResult runBatch(const BatchRequest& request, const std::function<Converter()>& makeConverter,
                     std::ostream& err, bool progress);

} // namespace kestro
