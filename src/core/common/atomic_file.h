// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The one way the program writes a file: whole or not at all, the old file kept until
/// the new one is on the disk.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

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
/// in the target's place once it is on the disk. An unnamed file is made beside the name as
/// given, and what has that name is looked at only at the commit, should the name be taken. Without
/// a successful commit the target stays as it was and the new file is gone, at the latest when the
/// first write or the commit fails.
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
    /// Opens the folder the file goes in, for `name_`; false with the error when it cannot.
    bool openFolder(const std::filesystem::path& folder, bool noPath);
    /// Takes the owner and permissions of what has the target's name, and fails if it is a
    /// folder.
    void adopt(bool exists, const struct stat& old);
    /// Follows the taken name to its final target, moving the file to that target's folder.
    void lookAtTarget();
    /// Appends the whole of another file, and flushes.
    void copyFrom(int from);
    bool openUnnamed();
    void openNamed();
    /// Links the unnamed file in as `name`; false with errno set when it cannot.
    bool linkAs(const std::string& name);
    /// Links the file in under its own name; a name already taken is no failure.
    bool linkInPlace();
    void linkIn();
    void fail(int error);
    void discard();

    std::string path_; ///< as given
    std::string name_; ///< of the final target, in its folder
    std::string temp_; ///< the new file's name in the folder; empty while it has none
    int folder_ = -1;  ///< the final target's folder
    int file_ = -1;    ///< the new file
    int error_ = 0;
    bool looked_ = false;   ///< the target is known: links followed, owner taken
    bool replaces_ = false; ///< something has the target's name
};

/// While one lives, each commit leaves the flush of its folder to it, and it flushes every
/// such folder once, when it ends: for many files written together, where one flush of a
/// folder per file would cost more than the files. Each file is still whole in its place, or
/// absent, when its commit returns; only its new name may be lost to a crash until the end.
/// One at a time, for the whole process.
class FolderFlush {
  public:
    FolderFlush();
    ~FolderFlush();
    FolderFlush(const FolderFlush&) = delete;
    FolderFlush& operator=(const FolderFlush&) = delete;

    /// Flushes the folder of the descriptor now or later; the descriptor stays the caller's.
    void add(int folder);

  private:
    struct Folder {
        dev_t device;
        ino_t inode;
        int fd;
    };
    std::mutex lock_;
    std::vector<Folder> folders_;
};

/// Writes the bytes as one AtomicFile.
WriteResult writeFileAtomically(const std::string& path, std::string_view bytes);

} // namespace kestro
