// SPDX-License-Identifier: GPL-3.0-or-later
// The core's folders include only downwards: every `#include "core/..."` of src/core names a
// file of its own folder or of a lower layer. Folders of one layer do not include each other.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Reads the sources under src/core and fails for each quoted include that does not lead to the
// same folder or to a lower layer. The rank table is the rule itself, and mayInclude compares two
// folders by it. The scan takes each file's folder and the folder named by each include from their
// paths and hands both to that comparison. Other tests check the rule and the line parser on fixed
// examples, so a failure of the scan can be told from a failure of its helpers.
struct Layer {
    std::string_view folder; ///< under src/core; "" for the files beside host.h
    int rank;
};

/// common, model → host.h and its ids → formats, render → canvas → app → ui.
constexpr std::array<Layer, 8> layers{{
    {"common", 0},
    {"model", 1},
    {"", 2},
    {"formats", 3},
    {"render", 3},
    {"canvas", 4},
    {"app", 5},
    {"ui", 6},
}};

// Gives nothing for a folder missing from the table, which differs from the empty name: that one
// is listed with rank 2. A new folder needs an entry there before its files pass.
std::optional<int> rankOf(std::string_view folder) {
    for (const Layer& l : layers)
        if (l.folder == folder) return l.rank;
    return std::nullopt;
}

/// The folder of a path relative to src/core: "render" for "render/surface.h", "" for "host.h".
std::string folderOf(std::string_view path) {
    // Only the part before the first slash counts, so files in nested folders belong to the layer
    // of their top folder.
    const size_t slash = path.find('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

// The equal case is settled before the ranks are looked up, so folders of equal rank can be
// refused without refusing a folder to itself. The comparison is strict: canvas (4) may include
// render (3), but render and formats, both 3, may not include each other. A folder without a rank
// is refused on either side.
bool mayInclude(std::string_view from, std::string_view to) {
    if (from == to) return true;
    const std::optional<int> a = rankOf(from), b = rankOf(to);
    return a && b && *b < *a;
}

/// The quoted name of an `#include "..."` line, or nothing for any other line.
std::optional<std::string> quotedInclude(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    // A commented-out include begins with a slash and is dropped here.
    if (first == std::string_view::npos || line[first] != '#') return std::nullopt;
    line.remove_prefix(first + 1);
    // For a lone # the search returns npos, and removing more characters than the view holds is
    // undefined, so the count is capped at the length.
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with("include")) return std::nullopt;
    const size_t open = line.find('"');
    if (open == std::string_view::npos) return std::nullopt;
    const size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    // For include "core/host.h" the quotes are at 8 and 20, so 20 - 8 - 1 = 11 characters are
    // taken from position 9.
    return std::string(line.substr(open + 1, close - open - 1));
}

// The relative path gives the folder and the text of messages, and the full one opens the file
// whatever the working directory is.
struct SourceFile {
    std::string path; ///< relative to src/core
    fs::path full;
};

std::vector<SourceFile> coreSources() {
    const fs::path root = KESTRO_CORE_DIR;
    std::vector<SourceFile> files;
    // The build must define KESTRO_CORE_DIR. A folder that does not exist makes the iterator
    // throw, which fails the test instead of giving an empty list.
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        const fs::path ext = e.path().extension();
        // generic_string writes forward slashes on every platform, which folderOf relies on to
        // find the folder.
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back({e.path().lexically_relative(root).generic_string(), e.path()});
    }
    return files;
}

TEST(IncludeLayers, RuleTable) {
    struct Case {
        std::string_view from, to;
        bool allowed;
    };
    // The name "extra" is in no layer and so is refused both as source and as target.
    const Case cases[] = {
        {"canvas", "canvas", true},   {"app", "canvas", true},      {"canvas", "render", true},
        {"render", "model", true},    {"formats", "common", true},  {"render", "", true},
        {"ui", "app", true},          {"", "common", true},         {"model", "common", true},
        {"canvas", "app", false},     {"render", "canvas", false},  {"", "render", false},
        {"formats", "render", false}, {"render", "formats", false}, {"model", "", false},
        {"common", "model", false},   {"app", "ui", false},         {"render", "extra", false},
        {"extra", "common", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mayInclude(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(IncludeLayers, ReadsQuotedIncludesOnly) {
    EXPECT_EQ(quotedInclude("#include \"core/app/settings.h\""), "core/app/settings.h");
    EXPECT_EQ(quotedInclude("  #  include \"core/host.h\" // why"), "core/host.h");
    EXPECT_EQ(quotedInclude("#include <vector>"), std::nullopt);
    EXPECT_EQ(quotedInclude("// #include is how"), std::nullopt);
    EXPECT_EQ(folderOf("render/surface.h"), "render");
    EXPECT_EQ(folderOf("host.h"), "");
}

TEST(IncludeLayers, EveryCoreFileLiesInALayer) {
    const std::vector<SourceFile> files = coreSources();
    // Without a lower limit the loop would pass without checking anything if the path led to a
    // nearly empty folder.
    ASSERT_GT(files.size(), 100u);
    for (const SourceFile& f : files)
        EXPECT_TRUE(rankOf(folderOf(f.path))) << f.path << " is in a folder with no layer";
}

TEST(IncludeLayers, CoreIncludesPointDown) {
    size_t seen = 0;
    for (const SourceFile& f : coreSources()) {
        std::ifstream in(f.full);
        ASSERT_TRUE(in) << f.path;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const std::optional<std::string> name = quotedInclude(line);
            if (!name) continue;
            ++seen;
            const std::string_view target = *name;
            // An include written relative to its own file names no folder that can be ranked, so
            // it is reported as a failure of its own and the layer check is skipped for it.
            if (!target.starts_with("core/")) {
                ADD_FAILURE() << f.path << ":" << number << " includes \"" << target
                              << "\", not by its core/ path";
                continue;
            }
            const std::string from = folderOf(f.path);
            // Dropping the 5 characters of "core/" makes the name relative to src/core like
            // f.path: "core/render/surface.h" gives "render", and "core/host.h" gives the empty
            // folder.
            const std::string to = folderOf(target.substr(5));
            EXPECT_TRUE(mayInclude(from, to))
                << f.path << ":" << number << " includes " << target << ": \"" << to
                << "\" is not below \"" << from << "\"";
        }
    }
    // Guards the scan itself: if the parser stopped recognising includes, no line would fail and
    // the test would pass on nothing.
    EXPECT_GT(seen, 300u);
}

} // namespace
