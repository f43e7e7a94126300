// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Crash recovery. Every running editor claims a pair of files in the recovery folder,
/// "<pid>-<random>.lock", locked for the editor's lifetime, and "<pid>-<random>.ksb", the copy
/// of its drawing while that is modified. A copy whose lock nobody holds was left by an editor
/// that died; the next editor to start offers it.
#pragma once

#include "core/common/texts.h"
#include "core/formats/io_result.h"

#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestro {

struct Document;
class Session;

/// "recovery" in the installation folder.
std::string recoveryFolder(const std::string& installFolder);

/// The name of an editor's pair without its extension: "<pid>-<random as 8 hex digits>".
std::string recoveryStem(int64_t pid, uint32_t random);
/// Whether `stem` is one recoveryStem makes.
bool isRecoveryStem(std::string_view stem);

/// A file locked by this process (flock LOCK_EX), released when the object goes.
class FileLock {
  public:
    /// Opens the file, making it when missing, and locks it without waiting. Nothing when
    /// another process holds the lock or the file cannot be opened.
    static std::optional<FileLock> tryLock(const std::string& path);
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    const std::string& path() const { return path_; }
    /// Whether the path still names the locked file: another process may have removed it
    /// while this one waited, and a third made it anew.
    bool stillNamed() const;
    /// Releases the lock and removes the file.
    void removeFile();

  private:
    FileLock(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
    void release();

    std::string path_;
    int fd_ = -1;
};

/// A copy left by an editor that is gone. Its lock is held while the object lives, so that an
/// editor starting at the same time passes it by.
struct OrphanCopy {
    std::string path;    ///< the .ksb
    int64_t savedAt = 0; ///< the copy's modification time, seconds since 1970 (UTC)
    FileLock lock;

    /// Removes the copy, then its lock.
    void discard();
};

/// The copies in `folder` whose lock no running editor holds, newest first, each lock taken.
/// Locks without a copy whose editor is gone are removed on the way; other files are left alone.
std::vector<OrphanCopy> findOrphanCopies(const std::string& folder);

using RecoveryClock = std::chrono::steady_clock;

/// What the autosave does at a tick.
enum class CopyStep { Keep, Write, Remove };

/// What is known of an editor's own copy.
struct CopyState {
    bool exists = false;
    uint64_t changes = 0;                ///< the session's change count the copy holds
    RecoveryClock::time_point writtenAt; ///< the last write tried, or the claim
};

/// A modified document gets a copy when it changed since the last one and the last write is at
/// least `autosaveSeconds` ago; an unmodified one, or any with autosave off (0 or less), has
/// none.
CopyStep copyStep(const CopyState& copy, bool modified, uint64_t changes,
                  RecoveryClock::time_point now, int32_t autosaveSeconds);

/// This editor's pair in the recovery folder. A copy is written on a thread of its own from a
/// snapshot of the drawing, so the editor pauses only for the snapshot; one write at a time.
class RecoveryCopy {
  public:
    /// Claims a new pair in `folder`, made when missing. Null when the folder or the lock
    /// cannot be made: the editor then runs without a copy.
    static std::unique_ptr<RecoveryCopy> claim(const std::string& folder,
                                               RecoveryClock::time_point now);
    /// A normal exit: the copy and the lock go.
    ~RecoveryCopy();
    RecoveryCopy(const RecoveryCopy&) = delete;
    RecoveryCopy& operator=(const RecoveryCopy&) = delete;

    const std::string& path() const { return path_; }
    const CopyState& state() const { return state_; }

    /// Takes the step copyStep gives: the copy written (KSB, atomically) or removed. A copy
    /// being written counts as there; a write due while one is under way waits for the next
    /// update.
    void update(const Document& doc, bool modified, uint64_t changes, RecoveryClock::time_point now,
                int32_t autosaveSeconds);
    /// Waits for the copy being written, if any.
    void wait();
    /// Makes an orphan's copy this editor's own, for the document just read from it.
    void adopt(OrphanCopy&& orphan, uint64_t changes, RecoveryClock::time_point now);

  private:
    RecoveryCopy(std::string path, FileLock lock, RecoveryClock::time_point now);
    void remove();

    /// Takes what a finished write did; with `block`, waits for one under way.
    void collect(bool block);

    std::string path_;
    FileLock lock_;
    CopyState state_;
    std::future<bool> writing_;   ///< the write under way
    uint64_t writingChanges_ = 0; ///< the change count it holds
};

inline constexpr Text restoreQuestion{"Restore the unsaved drawing from %1?",
                                      "Восстановить несохраненный рисунок от %1?"};
inline constexpr Text unreadableCopy{
    "The unsaved drawing from %1 cannot be read. It will be deleted.",
    "Несохраненный рисунок от %1 не удается прочитать. Он будет удален."};

/// The text with "%1" replaced by `date`.
std::string withDate(const Text& text, int32_t language, std::string_view date);

/// Reads a copy as a modified, untitled KSB document. A copy that does not read whole leaves
/// the document as it was and fails.
IoResult restoreCopy(Session& session, const std::string& path);

} // namespace kestro
