// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/startup.h"

#include "core/app/app_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kestro {
namespace {

// Checks the startup helpers that turn a command line into a document path, word the
// install-folder errors, count ticks and build the window title. The command-line rows are run one
// by one through a parameterized test, while the other helpers are called directly.
struct CommandLineRow {
    const char* name;
    std::string commandLine;
    // nullopt means there is no document to open, which is not the same as an empty path.
    std::optional<std::string> expected;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineRow> {};

TEST_P(CommandLineTest, NamesTheDocumentToOpen) {
    const CommandLineRow& row = GetParam();
    EXPECT_EQ(commandLinePath(row.commandLine), row.expected);
}

// Quotes are removed only as a pair. In the last row the opening quote goes first and 259
// characters are then kept: the slash and 258 letters. Row names become test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineTest,
    ::testing::Values(CommandLineRow{"Empty", "", std::nullopt},
                      CommandLineRow{"OneCharacter", "a", std::nullopt},
                      CommandLineRow{"Quoted", "\"/tmp/my file.ksb\"", "/tmp/my file.ksb"},
                      CommandLineRow{"Plain", "/tmp/a.mol", "/tmp/a.mol"},
                      CommandLineRow{"OnlyALeadingQuoteStays", "\"/tmp/a.ksb", "\"/tmp/a.ksb"},
                      CommandLineRow{"CutAt259", "\"/" + std::string(300, 'x') + "\"",
                                     "/" + std::string(258, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InstallFolderMessage, TellsWhyTheProgramCannotStart) {
    EXPECT_EQ(installFolderMessage(InstallFolderError::NoLocation),
              "Failed to open registry key. Please reinstall Kestrobel on this computer.");
    EXPECT_EQ(installFolderMessage(InstallFolderError::CannotCreate),
              "Failed to load registry key. Please reinstall Kestrobel on this computer.");
}

TEST(TickCounter, StopsAtSeven) {
    AppState app;
    for (int i = 0; i < 4; ++i)
        countTick(app);
    EXPECT_EQ(app.ticks, 4);
    // Ten more calls make fourteen in all, well past the limit, so the counter has to stay there
    // and not wrap round.
    for (int i = 0; i < 10; ++i)
        countTick(app);
    EXPECT_EQ(app.ticks, lastTick);
}

TEST(Title, NamesTheDocumentInBrackets) {
    EXPECT_EQ(documentTitle(untitled), "Dulvenor Kestrobel - [Untitled]");
    EXPECT_EQ(documentTitle("/home/a/b.ksb"), "Dulvenor Kestrobel - [/home/a/b.ksb]");
}

} // namespace
} // namespace kestro
