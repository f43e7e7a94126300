// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/common/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kestro {

namespace fs = std::filesystem;

namespace {

/// Links followed before a path counts as a loop, as the system counts them.
constexpr int maxLinks = 40;
/// Names tried before giving up when each is taken.
constexpr int maxTries = 100;

/// The file that `path` names once every symbolic link in its last step is followed; a link to
/// a file that does not exist yet names that file.
fs::path finalTarget(fs::path path, int& error) {
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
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
    const fs::path target = finalTarget(path, error_);
    if (error_) return;
    name_ = target.filename().string();
    if (name_.empty() || name_ == "." || name_ == "..") {
        error_ = path.empty() ? ENOENT : EISDIR;
        return;
    }
    const fs::path folder = target.parent_path();
    folder_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        error_ = errno;
        return;
    }
    struct stat old {};
    const bool replaces = ::fstatat(folder_, name_.c_str(), &old, 0) == 0;
    if (replaces && S_ISDIR(old.st_mode)) {
        error_ = EISDIR;
        return;
    }
    if (!openUnnamed() && !error_) openNamed();
    if (error_ || !replaces || !S_ISREG(old.st_mode)) return;
    // Only root may give a file away; others may still keep a group of their own.
    if (::fchown(file_, old.st_uid, old.st_gid) != 0 && errno == EPERM)
        (void)::fchown(file_, static_cast<uid_t>(-1), old.st_gid);
    // After the owner, which clears the set-id bits.
    if (::fchmod(file_, old.st_mode & 07777) != 0) error_ = errno;
}

bool AtomicFile::openUnnamed() {
#ifdef O_TMPFILE
    file_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (file_ < 0) {
        // How a filesystem or a kernel without unnamed files says so.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) error_ = errno;
        return false;
    }
    // The file is linked in through /proc, which must be there.
    if (::access(("/proc/self/fd/" + std::to_string(file_)).c_str(), F_OK) == 0) return true;
    ::close(file_);
    file_ = -1;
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

void AtomicFile::linkIn() {
    const std::string self = "/proc/self/fd/" + std::to_string(file_);
    for (int tries = 0; tries < maxTries; ++tries) {
        const std::string name = tempName(name_);
        if (::linkat(AT_FDCWD, self.c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temp_ = name;
            return;
        }
        if (errno != EEXIST) break;
    }
    fail(errno);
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
    if (!error_ && temp_.empty()) linkIn();
    if (!error_) {
        const int closed = ::close(file_);
        file_ = -1;
        // Linux closes the file even when interrupted.
        if (closed != 0 && errno != EINTR) fail(errno);
    }
    if (!error_ && ::renameat(folder_, temp_.c_str(), folder_, name_.c_str()) != 0) fail(errno);
    if (error_) return {error_};
    temp_.clear();
    // The new name lasts once the folder is on the disk too. The file is whole in its place by
    // now, so a folder that cannot be flushed fails nothing.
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

WriteResult writeFileAtomically(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    (void)file.write(bytes);
    return file.commit();
}

} // namespace kestro
