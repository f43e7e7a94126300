// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The program's arguments, shared by the light command line and the editor.
#pragma once

#include "core/app/batch_convert.h"
#include "core/app/conversion.h"

#include <iosfwd>
#include <string_view>
#include <vector>

namespace kestro {

struct Settings;

extern const std::string_view commandLineUsage;

/// The command line never writes the settings file; it reads it when there is one. A file that
/// cannot be read leaves the defaults without a word, as in the editor.
Settings commandLineSettings();

/// A conversion the arguments after "--convert" ask for: one file, or a batch.
struct ConvertArguments {
    bool batch = false;
    ConvertRequest single;
    BatchRequest many;
};

/// False, with the usage message written to `err`, when the arguments make no conversion.
bool parseConvert(const std::vector<std::string_view>& args, ConvertArguments& parsed,
                  std::ostream& err);

/// What a batch that is done tells the shell: 1 when anything failed.
int batchExit(const BatchResult& result);

} // namespace kestro
