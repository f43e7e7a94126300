// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/install_folder.h"

#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace kestro {
namespace {

// Checks how the settings folder is chosen from three environment variables, created when absent,
// and joined with the settings file's name. The environment belongs to the whole process, so the
// fixture saves and clears it before each test and restores it afterwards. The order of this list
// matters: the saved values and the case table are matched to it by index.
constexpr std::array<const char*, 3> variables = {"KESTROBEL_HOME", "XDG_CONFIG_HOME", "HOME"};

/// Clears the variables the folder comes from and puts them back afterwards.
class InstallFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (size_t i = 0; i < variables.size(); ++i) {
            // The value is copied into a string before unsetenv, since the pointer from getenv may
            // not outlive a change to the environment.
            if (const char* v = std::getenv(variables[i])) saved[i] = v;
            ::unsetenv(variables[i]);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < variables.size(); ++i) {
            // A variable that was absent is removed again rather than set to an empty string, so
            // the process gets back exactly what it had.
            if (saved[i])
                ::setenv(variables[i], saved[i]->c_str(), 1);
            else
                ::unsetenv(variables[i]);
        }
    }
    void set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

    std::array<std::optional<std::string>, 3> saved;
    test::ScratchDir dir;
};

// KESTROBEL_HOME is used as it stands, XDG_CONFIG_HOME gains /kestrobel, and HOME gains
// /.config/kestrobel. An empty value counts as unset, and a relative XDG_CONFIG_HOME is passed
// over in favour of HOME.
TEST_F(InstallFolderTest, ChoosesTheFirstUsableVariable) {
    const std::string home = dir.file("home"), xdg = dir.file("xdg"), own = dir.file("own");
    const struct {
        std::optional<std::string> kestrobelHome, xdgConfigHome, home;
        std::string expected;
    } cases[] = {
        {own, xdg, home, own},
        {"", xdg, home, xdg + "/kestrobel"},
        {std::nullopt, xdg, home, xdg + "/kestrobel"},
        {std::nullopt, "relative/xdg", home, home + "/.config/kestrobel"},
        {std::nullopt, "", home, home + "/.config/kestrobel"},
        {std::nullopt, std::nullopt, home, home + "/.config/kestrobel"},
        {own + "/deep/er", std::nullopt, std::nullopt, own + "/deep/er"},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> values[] = {c.kestrobelHome, c.xdgConfigHome, c.home};
        for (size_t i = 0; i < variables.size(); ++i) {
            // Each round sets or removes all three variables, so nothing of the previous case
            // remains.
            if (values[i])
                set(variables[i], *values[i]);
            else
                ::unsetenv(variables[i]);
        }
        const InstallFolder folder = findInstallFolder();
        ASSERT_TRUE(folder) << c.expected;
        EXPECT_EQ(*folder, c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << "created with its parents";
    }
}

TEST_F(InstallFolderTest, ExistingFolderIsKept) {
    set("KESTROBEL_HOME", dir.path().string());
    test::writeFile(dir.file("kestro.ini"), "[Options]\n");
    const InstallFolder folder = findInstallFolder();
    ASSERT_TRUE(folder);
    // Reading the old text back through settingsPath shows both that the folder was not emptied
    // and that the file name matches.
    EXPECT_EQ(test::readFile(settingsPath(*folder)), "[Options]\n");
}

// SetUp has already removed KESTROBEL_HOME, so an empty HOME and a relative XDG_CONFIG_HOME leave
// no candidate.
TEST_F(InstallFolderTest, NoVariableNoFolder) {
    set("HOME", "");
    set("XDG_CONFIG_HOME", "relative");
    const InstallFolder folder = findInstallFolder();
    EXPECT_FALSE(folder);
    EXPECT_EQ(folder.error, InstallFolderError::NoLocation);
}

// A regular file stands where the folder, or its parent, would have to be. The result must name
// the path that failed, and it must not fall back to another location.
TEST_F(InstallFolderTest, FolderThatCannotBeMade) {
    test::writeFile(dir.file("file"), "");
    for (const std::string& path : {dir.file("file"), dir.file("file") + "/below"}) {
        set("KESTROBEL_HOME", path);
        const InstallFolder folder = findInstallFolder();
        EXPECT_FALSE(folder) << path;
        EXPECT_EQ(folder.error, InstallFolderError::CannotCreate) << path;
        EXPECT_EQ(folder.path, path);
    }
}

TEST(SettingsPath, JoinsWithOneSlash) {
    EXPECT_EQ(settingsPath("/a/b"), "/a/b/kestro.ini");
    EXPECT_EQ(settingsPath("/a/b/"), "/a/b/kestro.ini");
}

} // namespace
} // namespace kestro
