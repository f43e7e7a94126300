// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kestro {

/// A file written whole or not at all: the bytes go to a temporary file beside the target,
/// which `commit` renames over it. Without a successful commit the target is left as it was.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool write(std::string_view bytes);
    [[nodiscard]] bool commit();

private:
    std::string target_, temp_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

/// Writes the bytes as one AtomicFile. Returns false when anything fails.
[[nodiscard]] bool writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace kestro
