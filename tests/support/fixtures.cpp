// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fixtures.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace kestro::test {

ScratchDir::ScratchDir() {
    static std::atomic<int> serial{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kestro-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string fixture(const std::string& name) { return std::string(KESTRO_FIXTURES) + "/" + name; }

MessageAnswer FakeHost::messageBox(std::string_view text, std::string_view caption,
                                   MessageIcon icon, MessageButtons buttons) {
    messages.push_back({std::string(text), std::string(caption), icon, buttons});
    if (answers.empty()) return MessageAnswer::Ok;
    const MessageAnswer a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<std::string> FakeHost::chooseFile(bool save, const FileDialog& dialog) {
    ShownFileDialog shown{
        save, std::string(dialog.title), {}, std::string(dialog.defaultExtension), dialog.folder};
    for (const FileFilter& f : dialog.filters)
        shown.filters.emplace_back(f.name, f.pattern);
    fileDialogs.push_back(std::move(shown));
    if (chosenFiles.empty()) return std::nullopt;
    std::optional<std::string> chosen = std::move(chosenFiles.front());
    chosenFiles.pop_front();
    return chosen;
}

std::unique_ptr<PrintJob> FakeHost::startPrintJob() {
    ++printDialogs;
    if (printJobs.empty()) return nullptr;
    std::unique_ptr<PrintJob> job = std::move(printJobs.front());
    printJobs.pop_front();
    return job;
}

} // namespace kestro::test
