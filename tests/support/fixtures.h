// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Shared test helpers: a scratch folder, whole-file I/O and a recording Host.
#pragma once

#include "core/host.h"
#include "core/status_parts.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestro::test {

/// A fresh folder under the system temporary folder, removed with the object.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

/// A small tmpfs of its own, mounted over a scratch folder in this thread's own mount namespace
/// so that nothing outside the test sees it. Mounting takes root (as in a container); where it
/// fails, `whyNot` says why.
class SmallDisk {
  public:
    explicit SmallDisk(size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return whyNot_.empty(); }
    const std::string& whyNot() const { return whyNot_; }
    const std::filesystem::path& path() const { return dir_.path(); }
    std::string file(const std::string& name) const { return dir_.file(name); }
    /// Takes what space is left with a file of zeros.
    void fill();
    /// Mounts it again read-only; false when that fails.
    bool makeReadOnly();

  private:
    ScratchDir dir_;
    std::string whyNot_;
};

/// The names in a folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
/// A file of tests/fixtures.
std::string fixture(const std::string& name);

struct Message {
    std::string text, caption;
    MessageIcon icon;
    MessageButtons buttons;
};

/// A file dialog as it was shown.
struct ShownFileDialog {
    bool save;
    std::string title;
    std::vector<std::pair<std::string, std::string>> filters; ///< name, pattern
    std::string defaultExtension;
    std::string folder; ///< where it starts, empty for the current folder
};

/// Records every message box, status text, repaint request, file dialog and clipboard picture,
/// and answers message boxes (Ok when the script is empty) and file dialogs (cancelled when it
/// is empty) from scripts.
class FakeHost : public Host {
  public:
    std::vector<Message> messages;
    std::deque<MessageAnswer> answers;
    std::vector<ShownFileDialog> fileDialogs;
    std::deque<std::optional<std::string>> chosenFiles;
    std::string status[statusPartCount];
    int invalidations = 0;
    int printDialogs = 0;
    std::deque<std::unique_ptr<PrintJob>> printJobs; ///< the print dialog cancels when empty
    std::optional<Sheet> defaultPrinter;
    std::vector<Rgb> colorDialogs;               ///< the initial colour of each one shown
    std::deque<std::optional<Rgb>> chosenColors; ///< the colour dialog cancels when empty
    int selectionPictures = 0;                   ///< put on the system clipboard
    std::vector<std::string> openedUrls;         ///< every address asked to be shown
    bool urlsOpen = true;                        ///< whether the desktop can show them

    MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                             MessageButtons buttons) override;
    void setStatusText(int32_t part, std::string_view text) override {
        if (part >= 0 && part < statusPartCount) status[part] = std::string(text);
    }
    void invalidate() override { ++invalidations; }
    std::optional<std::string> chooseOpenFile(const FileDialog& dialog) override {
        return chooseFile(false, dialog);
    }
    std::optional<std::string> chooseSaveFile(const FileDialog& dialog) override {
        return chooseFile(true, dialog);
    }
    std::unique_ptr<PrintJob> startPrintJob() override;
    std::optional<Sheet> defaultPrinterSheet() override { return defaultPrinter; }
    std::optional<Rgb> chooseColor(Rgb initial) override {
        colorDialogs.push_back(initial);
        if (chosenColors.empty()) return std::nullopt;
        const std::optional<Rgb> c = chosenColors.front();
        chosenColors.pop_front();
        return c;
    }
    void putSelectionPicture(const Document&, const Settings&, Surface&) override {
        ++selectionPictures;
    }
    bool openUrl(std::string_view url) override {
        openedUrls.emplace_back(url);
        return urlsOpen;
    }

  private:
    std::optional<std::string> chooseFile(bool save, const FileDialog& dialog);
};

} // namespace kestro::test
