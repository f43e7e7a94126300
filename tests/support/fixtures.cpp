// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fixtures.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <sys/mount.h>
#include <system_error>
#include <unistd.h>

namespace kestro::test {

// The process id keeps test programs running side by side apart, and the counter keeps objects
// within one process apart.
ScratchDir::ScratchDir() {
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kestro-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    // A process id can come round again, so a folder left by a killed run is emptied first.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {

// Reads errno, so call it straight after the failing call, before anything else can change it.
std::string systemError(std::string_view what) {
    return std::string(what) + ": " + std::generic_category().message(errno);
}

/// Why this thread cannot have a mount namespace of its own, or nothing when it has one.
std::string privateMounts() {
    // Runs once per thread: later disks on the same thread share its namespace, or get the same
    // failure text again.
    thread_local const std::string whyNot = [] {
        if (::unshare(CLONE_NEWNS) != 0) return systemError("cannot make a mount namespace");
        // Mounts made here must not travel back to the system's namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return systemError("cannot make the mounts private");
        return std::string();
    }();
    return whyNot;
}

} // namespace

// `dir_` is declared before `whyNot_`, so the folder to mount over already exists here.
SmallDisk::SmallDisk(size_t bytes) : whyNot_(privateMounts()) {
    if (!whyNot_.empty()) return;
    const std::string size = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, size.c_str()) != 0)
        whyNot_ = systemError("cannot mount a tmpfs");
}

SmallDisk::~SmallDisk() {
    // Runs before `dir_` removes its folder, which could not go while it is a mount point.
    // MNT_DETACH works even with files still open.
    if (mounted()) ::umount2(dir_.path().c_str(), MNT_DETACH);
}

void SmallDisk::fill() {
    const int fd = ::open(file("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string zeros(4096, '\0');
    // Halves the chunk from 4096 down to 1 whenever a write falls short, so the last few bytes go
    // too. It stops only when writes do, so call it on a mounted disk.
    for (size_t chunk = zeros.size(); fd >= 0 && chunk > 0; chunk /= 2)
        while (::write(fd, zeros.data(), chunk) == ssize_t(chunk)) {
        }
    if (fd >= 0) ::close(fd);
}

bool SmallDisk::makeReadOnly() {
    // The remount keeps the files already there; it fails while one is open for writing.
    return mounted() &&
           ::mount(nullptr, dir_.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, and tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream out;
    // An empty file sets only the fail bit of `out`, so the result is still "".
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string fixture(const std::string& name) {
    return std::string(KESTRO_FIXTURES) + "/" + name;
}

MessageAnswer FakeHost::messageBox(std::string_view text, std::string_view caption,
                                   MessageIcon icon, MessageButtons buttons) {
    messages.push_back({std::string(text), std::string(caption), icon, buttons});
    if (answers.empty()) return MessageAnswer::Ok;
    const MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> FakeHost::chooseFile(bool save, const FileDialog& dialog) {
    // Copies the texts, so the record outlasts the caller's dialog.
    ShownFileDialog shown{
        save, std::string(dialog.title), {}, std::string(dialog.defaultExtension), dialog.folder};
    for (const FileFilter& f : dialog.filters)
        shown.filters.emplace_back(f.name, f.pattern);
    fileDialogs.push_back(std::move(shown));
    if (chosenFiles.empty()) return std::nullopt;
    // A scripted entry may itself be nullopt: a cancel with further answers behind it.
    std::optional<std::string> chosen = std::move(chosenFiles.front());
    chosenFiles.pop_front();
    return chosen;
}

std::unique_ptr<PrintJob> FakeHost::startPrintJob() {
    // Counts cancelled dialogs too.
    ++printDialogs;
    if (printJobs.empty()) return nullptr;
    std::unique_ptr<PrintJob> job = std::move(printJobs.front());
    printJobs.pop_front();
    return job;
}

} // namespace kestro::test
