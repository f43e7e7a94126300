// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The one way the program writes a file: whole or not at all, the old file kept until
/// the new one is on the disk.
#pragma once

#include <string>
#include <string_view>

namespace kestro {

/// How a write went.
struct [[nodiscard]] WriteResult {
    int error = 0; ///< the errno that stopped the write; 0 when the file is in place, whole

    explicit operator bool() const { return error == 0; }
    /// The system's words for the error, e.g. "No space left on device".
    std::string reason() const;
};

/// A file written whole or not at all. The bytes go to a new file in the target's folder (on
/// Linux an unnamed one, so that a killed process leaves nothing behind), which `commit` puts
/// in the target's place once it is on the disk. Without a successful commit the target stays
/// as it was and the new file is gone, at the latest when the first write or the commit fails.
///
/// An existing target keeps its permissions, and its owner where the system allows. A target
/// that is a symbolic link is written through: its final target is replaced, the link stays.
class AtomicFile {
  public:
    explicit AtomicFile(const std::string& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    /// Appends the bytes; false once anything has failed.
    bool write(std::string_view bytes);
    WriteResult commit();

  private:
    void start(const std::string& path);
    bool openUnnamed();
    void openNamed();
    void linkIn();
    void fail(int error);
    void discard();

    std::string name_; ///< of the final target, in its folder
    std::string temp_; ///< the new file's name in the folder; empty while it has none
    int folder_ = -1;  ///< the final target's folder
    int file_ = -1;    ///< the new file
    int error_ = 0;
};

/// Writes the bytes as one AtomicFile.
WriteResult writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace kestro
