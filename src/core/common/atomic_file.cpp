// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/atomic_file.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>
#if __has_include(<linux/openat2.h>)
#include <linux/openat2.h>
#endif

namespace kestro {

namespace fs = std::filesystem;

namespace {

/// Links followed before a path counts as a loop, as the system counts them.
constexpr int maxLinks = 40;
/// Names tried before giving up when each is taken.
constexpr int maxTries = 100;
/// Folders a FolderFlush holds open; those beyond are flushed at once.
constexpr size_t maxHeldFolders = 64;

/// Folders a batch flushes once, at its end.
std::atomic<FolderFlush*> deferred{nullptr};

/// The file that `path` names once every symbolic link in its last step is followed; a link to
/// a file that does not exist yet names that file. `exists` tells whether it does, `st` is then
/// its own.
fs::path finalTarget(fs::path path, struct stat& st, bool& exists, int& error) {
    for (int links = 0;; ++links) {
        exists = ::lstat(path.c_str(), &st) == 0;
        if (!exists || !S_ISLNK(st.st_mode)) return path;
        if (links == maxLinks) {
            error = ELOOP;
            return path;
        }
        std::error_code failed;
        const fs::path to = fs::read_symlink(path, failed);
        if (failed) {
            error = failed.value();
            return path;
        }
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
}

/// Whether an unnamed file can be linked in, through /proc; asked once.
bool procFds() {
    static const bool there = ::access("/proc/self/fd", F_OK) == 0;
    return there;
}

/// What has `name` in the folder, as far as the system's cache of names tells without waiting
/// on the folder: 1 something, with `st` its own; 0 nothing; -1 not known.
int cachedLook(int folder, const std::string& name, struct stat& st) {
#if defined(SYS_openat2) && defined(RESOLVE_CACHED)
    open_how how{};
    how.flags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_CACHED;
    const int fd = static_cast<int>(::syscall(SYS_openat2, folder, name.c_str(), &how, sizeof how));
    if (fd < 0) return errno == ENOENT ? 0 : -1;
    const bool known = ::fstat(fd, &st) == 0;
    ::close(fd);
    return known ? 1 : -1;
#else
    return -1;
#endif
}

/// A hidden name beside `name` for the new file.
std::string tempName(const std::string& name) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    return "." + name.substr(0, 200) + "." + std::to_string(random() % 1000000000) + ".tmp";
}

} // namespace

std::string WriteResult::reason() const {
    return std::generic_category().message(error);
}

AtomicFile::AtomicFile(const std::string& path) {
    start(path);
    if (error_) discard();
}

AtomicFile::~AtomicFile() {
    discard();
    if (folder_ >= 0) ::close(folder_);
}

void AtomicFile::start(const std::string& path) {
    path_ = path;
    // With unnamed files the new one goes beside the name as given, and what has the name is
    // looked at only should it be taken when the file goes in: a new name costs the folder one
    // change, and no look-up beside that blocks the folder's other writers.
    // What the cache of names knows is taken as it is; a link or a folder goes the long way.
    if (procFds()) {
        name_ = fs::path(path).filename().string();
        if (!openFolder(fs::path(path).parent_path(), path.empty())) return;
        struct stat there {};
        const int known = cachedLook(folder_, name_, there);
        if (known <= 0 || S_ISREG(there.st_mode)) {
            if (openUnnamed()) {
                if (known >= 0) adopt(known == 1, there);
                return;
            }
            if (error_) return;
        }
        ::close(folder_);
        folder_ = -1;
    }
    struct stat old {};
    bool exists = false;
    const fs::path target = finalTarget(path, old, exists, error_);
    if (error_) return;
    name_ = target.filename().string();
    if (!openFolder(target.parent_path(), path.empty())) return;
    if (exists && S_ISDIR(old.st_mode)) {
        error_ = EISDIR;
        return;
    }
    if (!openUnnamed() && !error_) openNamed();
    if (!error_) adopt(exists, old);
}

bool AtomicFile::openFolder(const fs::path& folder, bool noPath) {
    if (name_.empty() || name_ == "." || name_ == "..") {
        error_ = noPath ? ENOENT : EISDIR;
        return false;
    }
    folder_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) error_ = errno;
    return folder_ >= 0;
}

void AtomicFile::adopt(bool exists, const struct stat& old) {
    looked_ = true;
    replaces_ = exists;
    if (replaces_ && S_ISDIR(old.st_mode)) {
        fail(EISDIR);
        return;
    }
    if (!replaces_ || !S_ISREG(old.st_mode)) return;
    // Only root may give a file away; others may still keep a group of their own.
    if (::fchown(file_, old.st_uid, old.st_gid) != 0 && errno == EPERM)
        (void)::fchown(file_, static_cast<uid_t>(-1), old.st_gid);
    // After the owner, which clears the set-id bits.
    if (::fchmod(file_, old.st_mode & 07777) != 0) fail(errno);
}

void AtomicFile::lookAtTarget() {
    struct stat old {};
    bool exists = false;
    const fs::path target = finalTarget(path_, old, exists, error_);
    if (error_) {
        fail(error_);
        return;
    }
    const std::string name = target.filename().string();
    const int unnamed = file_, beside = folder_;
    if (name.empty() || name == "." || name == "..") {
        fail(EISDIR);
        return;
    }
    folder_ = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        const int error = errno;
        folder_ = beside;
        fail(error);
        return;
    }
    name_ = name;
    struct stat here {};
    struct stat there {};
    if (::fstat(beside, &here) == 0 && ::fstat(folder_, &there) == 0 &&
        here.st_dev == there.st_dev && here.st_ino == there.st_ino) {
        ::close(folder_);
        folder_ = beside;
    } else {
        // The target is in another folder: the bytes move to a new file there.
        file_ = -1;
        ::close(beside);
        if (!openUnnamed() && !error_) openNamed();
        if (!error_) copyFrom(unnamed);
        ::close(unnamed);
        if (error_) {
            fail(error_);
            return;
        }
    }
    adopt(exists, old);
}

void AtomicFile::copyFrom(int from) {
    char buffer[64 * 1024];
    for (off_t at = 0; !error_;) {
        const ssize_t n = ::pread(from, buffer, sizeof buffer, at);
        if (n == 0) break;
        if (n < 0) {
            if (errno != EINTR) error_ = errno;
            continue;
        }
        at += n;
        if (!write({buffer, static_cast<size_t>(n)})) break;
    }
    while (!error_ && ::fsync(file_) != 0)
        if (errno != EINTR) error_ = errno;
}

bool AtomicFile::openUnnamed() {
#ifdef O_TMPFILE
    // The file is linked in through /proc, which must be there.
    if (!procFds()) return false;
    // Readable too, should its bytes have to move to another folder.
    file_ = ::openat(folder_, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (file_ >= 0) return true;
    // How a filesystem or a kernel without unnamed files says so.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) error_ = errno;
#endif
    return false;
}

void AtomicFile::openNamed() {
    for (int tries = 0; tries < maxTries; ++tries) {
        const std::string name = tempName(name_);
        file_ = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file_ >= 0) {
            temp_ = name;
            return;
        }
        if (errno != EEXIST) break;
    }
    error_ = errno;
}

bool AtomicFile::linkAs(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(file_);
    if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    temp_ = name;
    return true;
}

bool AtomicFile::linkInPlace() {
    if (linkAs(name_)) return true;
    if (errno != EEXIST) fail(errno);
    return false;
}

void AtomicFile::linkIn() {
    for (int tries = 0; tries < maxTries; ++tries)
        if (linkAs(tempName(name_)) || errno != EEXIST) break;
    if (temp_.empty()) fail(errno);
}

bool AtomicFile::write(std::string_view bytes) {
    while (!error_ && !bytes.empty()) {
        const ssize_t n = ::write(file_, bytes.data(), bytes.size());
        if (n > 0)
            bytes.remove_prefix(static_cast<size_t>(n));
        else if (n == 0)
            fail(EIO);
        else if (errno != EINTR)
            fail(errno);
    }
    return !error_;
}

WriteResult AtomicFile::commit() {
    if (!error_ && file_ < 0) error_ = EBADF; // committed before
    while (!error_ && ::fsync(file_) != 0)
        if (errno != EINTR) fail(errno);
    // An unnamed file that replaces nothing goes in under its own name: one change to the
    // folder instead of two. Once linked, the name counts as the new file's until the file is
    // closed, to be taken away on failure.
    bool inPlace = false;
    if (!error_ && temp_.empty() && !looked_) {
        inPlace = linkInPlace();
        if (!inPlace && !error_) lookAtTarget();
    }
    // A file that came there since is replaced as any other.
    if (!error_ && !inPlace && temp_.empty() && !replaces_) inPlace = linkInPlace();
    if (!error_ && !inPlace && temp_.empty()) linkIn();
    if (!error_) {
        const int closed = ::close(file_);
        file_ = -1;
        // Linux closes the file even when interrupted.
        if (closed != 0 && errno != EINTR) fail(errno);
    }
    if (!error_ && !inPlace && ::renameat(folder_, temp_.c_str(), folder_, name_.c_str()) != 0)
        fail(errno);
    if (error_) return {error_};
    temp_.clear();
    // The new name lasts once the folder is on the disk too. The file is whole in its place by
    // now, so a folder that cannot be flushed fails nothing.
    if (FolderFlush* later = deferred.load(std::memory_order_acquire))
        later->add(folder_);
    else
        (void)::fsync(folder_);
    return {};
}

void AtomicFile::fail(int error) {
    error_ = error;
    discard();
}

void AtomicFile::discard() {
    if (file_ >= 0) ::close(file_);
    file_ = -1;
    if (!temp_.empty()) ::unlinkat(folder_, temp_.c_str(), 0);
    temp_.clear();
}

FolderFlush::FolderFlush() {
    FolderFlush* none = nullptr;
    [[maybe_unused]] const bool first = deferred.compare_exchange_strong(none, this);
    assert(first && "one FolderFlush at a time");
}

FolderFlush::~FolderFlush() {
    FolderFlush* self = this;
    deferred.compare_exchange_strong(self, nullptr);
    for (const Folder& f : folders_) {
        (void)::fsync(f.fd);
        ::close(f.fd);
    }
}

void FolderFlush::add(int folder) {
    struct stat st {};
    if (::fstat(folder, &st) == 0) {
        const std::lock_guard<std::mutex> held(lock_);
        for (const Folder& f : folders_)
            if (f.device == st.st_dev && f.inode == st.st_ino) return;
        if (folders_.size() < maxHeldFolders) {
            const int fd = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
            if (fd >= 0) {
                folders_.push_back({st.st_dev, st.st_ino, fd});
                return;
            }
        }
    }
    (void)::fsync(folder);
}

WriteResult writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    (void)file.write(bytes);
    return file.commit();
}

} // namespace kestro
