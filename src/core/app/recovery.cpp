// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/recovery.h"

#include "core/app/app_state.h"
#include "core/app/session.h"
#include "core/common/atomic_file.h"
#include "core/formats/ksb.h"
#include "core/model/store.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestro {

namespace fs = std::filesystem;

namespace {

// Guards each editor's unsaved drawing with a copy and a lock file that share a stem. RecoveryCopy
// claims a pair, then update asks copyStep what to do and writes on another thread, with collect
// taking the result later. At a start, findOrphanCopies tries the locks: one it can take belongs
// to no running editor, and its copy can be restored with restoreCopy and taken over with adopt.
// The order that matters throughout is that a copy is removed or renamed while its lock is still
// held, so no other editor mistakes it for an orphan.
constexpr std::string_view copyExtension = ".ksb", lockExtension = ".lock";

#ifdef _WIN32
// Windows has no flock: a file opened without sharing is held the same way, and for as long.
int openLocked(const std::string& path) {
    int fd = -1;
    if (_sopen_s(&fd, path.c_str(), _O_RDWR | _O_CREAT | _O_BINARY, _SH_DENYRW,
                 _S_IREAD | _S_IWRITE) != 0)
        return -1;
    return fd;
}
void closeFile(int fd) {
    _close(fd);
}
int64_t processId() {
    return _getpid();
}
#else
int openLocked(const std::string& path) {
    // O_CLOEXEC keeps a child program from inheriting the descriptor, which would hold the flock
    // after this editor has gone.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    // LOCK_NB makes a lock held elsewhere fail at once instead of blocking.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}
void closeFile(int fd) {
    ::close(fd);
}
int64_t processId() {
    return ::getpid();
}
#endif

std::string inFolder(const std::string& folder, std::string_view stem, std::string_view ext) {
    return (fs::path(folder) / (std::string(stem) + std::string(ext))).string();
}

int64_t modificationTime(const std::string& path, std::error_code& ec) {
    const fs::file_time_type t = fs::last_write_time(path, ec);
    if (ec) return 0;
    // The file clock's epoch is not fixed by the standard, so the time is converted to the system
    // clock before its seconds are counted.
    const auto since1970 = std::chrono::file_clock::to_sys(t).time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(since1970).count();
}

} // namespace

std::string recoveryFolder(const std::string& installFolder) {
    return (fs::path(installFolder) / "recovery").string();
}

std::string recoveryStem(int64_t pid, uint32_t random) {
    // Eight hex digits and the terminating zero. Process 4120 with random 255 gives
    // "4120-000000ff".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(random));
    return std::to_string(pid) + "-" + hex;
}

bool isRecoveryStem(std::string_view stem) {
    const size_t dash = stem.find('-');
    // The part after the dash must be eight characters: for "4120-000000ff" that is 13 - 4 - 1. A
    // leading dash means there is no process id.
    if (dash == 0 || dash == std::string_view::npos || stem.size() - dash - 1 != 8) return false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // Upper-case digits are refused because recoveryStem writes lower-case ones.
    const auto isHex = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); };
    return std::all_of(stem.begin(), stem.begin() + dash, isDigit) &&
           std::all_of(stem.begin() + dash + 1, stem.end(), isHex);
}

std::optional<FileLock> FileLock::tryLock(const std::string& path) {
    const int fd = openLocked(path);
    if (fd < 0) return std::nullopt;
    return FileLock(path, fd);
}

FileLock::FileLock(FileLock&& other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is given up first; overwriting fd_ would leave it open with no
        // owner.
        release();
        path_ = std::move(other.path_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

void FileLock::release() {
    if (fd_ >= 0) closeFile(fd_);
    fd_ = -1;
}

bool FileLock::stillNamed() const {
#ifdef _WIN32
    return fd_ >= 0; // a file open without sharing cannot be removed
#else
    struct stat held {
    }, named{};
    // Device and inode together identify a file, so a path removed and made anew compares as
    // different. A missing path makes stat fail and gives false.
    return fd_ >= 0 && ::fstat(fd_, &held) == 0 && ::stat(path_.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
#endif
}

void FileLock::removeFile() {
    std::error_code ec;
#ifdef _WIN32
    // The handle is closed first, since the open file could not be removed.
    release();
    fs::remove(path_, ec);
#else
    // Removed while held, so that nobody can take the lock of a file about to go.
    if (stillNamed()) fs::remove(path_, ec);
    release();
#endif
}

void OrphanCopy::discard() {
    std::error_code ec;
    // The copy goes while the lock is still held, so another editor's search cannot offer it in
    // between.
    fs::remove(path, ec);
    lock.removeFile();
}

std::vector<OrphanCopy> findOrphanCopies(const std::string& folder) {
    // The set merges the two files of a pair into one stem. It is filled before any lock is tried,
    // because the second loop creates and removes files in the same folder.
    std::set<std::string> stems;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path name = it->path().filename();
        const std::string ext = name.extension().string();
        if ((ext == copyExtension || ext == lockExtension) && isRecoveryStem(name.stem().string()))
            stems.insert(name.stem().string());
    }
    std::vector<OrphanCopy> orphans;
    for (const std::string& stem : stems) {
        // A live editor holds its lock: trying it is how its copy is passed by.
        std::optional<FileLock> lock = FileLock::tryLock(inFolder(folder, stem, lockExtension));
        if (!lock || !lock->stillNamed()) continue;
        const std::string copy = inFolder(folder, stem, copyExtension);
        // An editor that has claimed a pair but not yet written a copy still holds its lock and
        // was passed by above, so a lock alone here is a leftover.
        if (!fs::is_regular_file(copy, ec)) {
            lock->removeFile();
            continue;
        }
        const int64_t savedAt = modificationTime(copy, ec);
        // The copy stays on disk for a later search; the lock is released as the loop moves on.
        if (ec) continue;
        orphans.push_back({copy, savedAt, std::move(*lock)});
    }
    // Copies saved in the same second keep the order of their stems.
    std::stable_sort(orphans.begin(), orphans.end(), [](const OrphanCopy& a, const OrphanCopy& b) {
        return a.savedAt > b.savedAt;
    });
    return orphans;
}

CopyStep copyStep(const CopyState& copy, bool modified, uint64_t changes,
                  RecoveryClock::time_point now, int32_t autosaveSeconds) {
    // Tested first, so that turning autosave off or saving the document removes a copy whatever
    // its age.
    if (autosaveSeconds <= 0 || !modified) return copy.exists ? CopyStep::Remove : CopyStep::Keep;
    if (copy.exists && copy.changes == changes) return CopyStep::Keep;
    // With an interval of 60 seconds and a write at second 100, second 159 keeps and second 160
    // writes.
    if (now - copy.writtenAt < std::chrono::seconds(autosaveSeconds)) return CopyStep::Keep;
    return CopyStep::Write;
}

std::unique_ptr<RecoveryCopy> RecoveryCopy::claim(const std::string& folder,
                                                  RecoveryClock::time_point now) {
    std::error_code ec;
    // The error is not tested here: without the folder each tryLock fails and the loop ends in
    // null.
    fs::create_directories(folder, ec);
    std::random_device random;
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string stem = recoveryStem(processId(), random());
        const std::string lockPath = inFolder(folder, stem, lockExtension);
        const std::string copy = inFolder(folder, stem, copyExtension);
        // A copy without a lock is also a taken name, as it may be an orphan that must not be
        // overwritten.
        if (fs::exists(lockPath, ec) || fs::exists(copy, ec)) continue;
        std::optional<FileLock> lock = FileLock::tryLock(lockPath);
        // Another editor looking for orphans may have taken and removed the new file at once.
        if (!lock || !lock->stillNamed()) continue;
        return std::unique_ptr<RecoveryCopy>(new RecoveryCopy(copy, std::move(*lock), now));
    }
    return nullptr;
}

RecoveryCopy::RecoveryCopy(std::string path, FileLock lock, RecoveryClock::time_point now)
    : path_(std::move(path)), lock_(std::move(lock)) {
    // Counting from the claim delays the first copy by a full interval.
    state_.writtenAt = now;
}

RecoveryCopy::~RecoveryCopy() {
    // The copy goes before the lock, and remove first waits for a write under way.
    remove();
    lock_.removeFile();
}

void RecoveryCopy::collect(bool block) {
    if (!writing_.valid()) return;
    if (!block && writing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // A write that fails leaves the last copy and is tried again an interval later.
    if (writing_.get()) {
        state_.exists = true;
        state_.changes = writingChanges_;
    }
}

void RecoveryCopy::wait() {
    collect(true);
}

void RecoveryCopy::remove() {
    // A write finishing after the removal would bring the file back, so it is waited for.
    collect(true);
    std::error_code ec;
    fs::remove(path_, ec);
    state_.exists = false;
}

void RecoveryCopy::update(const Document& doc, bool modified, uint64_t changes,
                          RecoveryClock::time_point now, int32_t autosaveSeconds) {
    collect(false);
    CopyState seen = state_;
    // Counting the write under way as a copy lets a document that became unmodified reach Remove
    // instead of Keep.
    seen.exists = seen.exists || writing_.valid();
    switch (copyStep(seen, modified, changes, now, autosaveSeconds)) {
    case CopyStep::Keep:
        return;
    case CopyStep::Remove:
        remove();
        return;
    case CopyStep::Write:
        // writtenAt stays unchanged, so the write is still due at the next update.
        if (writing_.valid()) return;
        state_.writtenAt = now;
        writingChanges_ = changes;
        // Path and drawing are captured by value, so editing can go on meanwhile. The async policy
        // is needed: a deferred task would never report ready to collect.
        writing_ = std::async(std::launch::async, [path = path_, snapshot = doc] {
            return bool(writeFileAtomically(path, writeKsb(snapshot)));
        });
        return;
    }
}

void RecoveryCopy::adopt(OrphanCopy&& orphan, uint64_t changes, RecoveryClock::time_point now) {
    // A write still under way could otherwise replace the adopted file after the rename.
    collect(true);
    std::error_code ec;
    fs::rename(orphan.path, path_, ec);
    if (ec) {
        // The next update writes the copy anew.
        orphan.discard();
        return;
    }
    orphan.lock.removeFile();
    // Recording the given count keeps update from writing the same drawing again until the count
    // moves on.
    state_ = {true, changes, now};
}

std::string withDate(const Text& text, int32_t language, std::string_view date) {
    std::string s(text.in(language));
    // Only the first "%1" is replaced; a text without one comes back unchanged.
    if (const size_t at = s.find("%1"); at != std::string::npos) s.replace(at, 2, date);
    return s;
}

IoResult restoreCopy(Session& session, const std::string& path) {
    // Reading into a separate document keeps the session's drawing intact when the read fails.
    Document restored;
    IoResult read = readKsb(path, restored, session.readContext());
    // Any other outcome, even a partial read, is reported as failed.
    if (read.status != IoStatus::Done) {
        read.status = IoStatus::Failed;
        return read;
    }
    session.replaceDocument([&](Document& doc) { doc = std::move(restored); });
    AppState& app = session.app();
    app.hasFileName = false;
    app.lastKindKsb = true;
    app.currentTool = Tool::Select;
    app.documentPath = untitled;
    app.title = documentTitle(untitled);
    // This must follow replaceDocument, which clears the history and makes the new drawing the
    // saved state.
    session.markUnsaved();
    session.apply({.repaint = true});
    return read;
}

} // namespace kestro
