// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/recording_surface.h"
#include "core/ui/kestrobar_pictures.h"
#include "core/ui/kestrobar_table.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kestro {
namespace {

// Draws the toolbar pictures on a recording surface and checks the text lines it leaves, one for
// each call, instead of pixels. Comparing whole records shows whether two tools look alike, and
// parsing the numbers out of the shape lines shows whether a picture stays inside its square. A
// new surface is used for each picture, so no record or pen carries over to the next.
std::vector<std::string> pictureOf(Tool tool) {
    RecordingSurface s;
    drawToolPicture(s, tool);
    return s.take();
}

/// Every coordinate a shape call names, from its line of the record.
std::vector<int32_t> coordinatesIn(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    // Lines of other calls may hold numbers that are not positions, so they give an empty list and
    // pass the range check.
    if (word != "MoveTo" && word != "LineTo" && word != "Polygon" && word != "Polyline" &&
        word != "Rectangle" && word != "Ellipse" && word != "TextOut")
        return {};
    std::vector<int32_t> values;
    // Stops at the quoted text of a TextOut line, because its characters are no coordinates and
    // stoi throws on a word without digits.
    for (std::string token; in >> token && token.front() != '"';) {
        // A token such as 3,4 holds several numbers, which are split at the commas.
        std::istringstream numbers(token);
        for (std::string n; std::getline(numbers, n, ',');)
            values.push_back(std::stoi(n));
    }
    return values;
}

TEST(KestrobarPictures, EveryButtonToolHasItsOwnPictureInsideItsSquare) {
    std::map<std::vector<std::string>, int32_t> seen;
    for (const ButtonGroup& g : buttonGroups())
        for (int32_t i = 0; i < g.size; ++i) {
            const Tool tool = g.tools[static_cast<size_t>(i)];
            SCOPED_TRACE(toolNumber(tool));
            const std::vector<std::string> lines = pictureOf(tool);
            EXPECT_FALSE(lines.empty());
            // The whole record is the key, so a second tool with the same lines is not inserted,
            // and the iterator then points to the earlier tool for the message.
            const auto [it, fresh] = seen.emplace(lines, toolNumber(tool));
            EXPECT_TRUE(fresh) << "same picture as tool " << it->second;
            for (const std::string& line : lines)
                for (const int32_t v : coordinatesIn(line)) {
                    // Both limits are allowed: a coordinate may equal 0 or pictureSize.
                    EXPECT_GE(v, 0) << line;
                    EXPECT_LE(v, pictureSize) << line;
                }
        }
}

TEST(KestrobarPictures, ToolsWithoutAButtonHaveNone) {
    EXPECT_TRUE(pictureOf(Tool::AtomNumbers).empty());
    EXPECT_TRUE(pictureOf(Tool::Reserved).empty());
}

TEST(KestrobarPictures, LeaveThePenAndBrushAsTheyFoundThem) {
    // Runs through the tool numbers, starting at 1, rather than the button groups, so tools
    // without a button are covered too.
    for (int32_t tool = 1; tool <= toolCount; ++tool) {
        RecordingSurface s;
        drawToolPicture(s, toolNumbered(tool));
        EXPECT_EQ(s.pen(), Pen::stockBlack()) << tool;
        EXPECT_EQ(s.brush(), Brush::stockWhite()) << tool;
    }
}

TEST(KestrobarPictures, TheBenzeneOfType1HasThreeInnerDoubleBondLines) {
    const std::vector<std::string> kekule = pictureOf(Tool::BenzeneType1);
    const std::vector<std::string> aromatic = pictureOf(Tool::BenzeneType2);
    auto count = [](const std::vector<std::string>& lines, const std::string& prefix) {
        int32_t n = 0;
        // Searching backwards from position 0 can only match at the start, so this counts the
        // lines that begin with the prefix.
        for (const std::string& l : lines)
            n += l.rfind(prefix, 0) == 0;
        return n;
    };
    // Six lines are the sides of the ring and three are the inner ones. The other type replaces
    // those three with one circle.
    EXPECT_EQ(count(kekule, "LineTo"), 6 + 3);
    EXPECT_EQ(count(kekule, "Ellipse"), 0);
    EXPECT_EQ(count(aromatic, "LineTo"), 6);
    EXPECT_EQ(count(aromatic, "Ellipse"), 1);
}

} // namespace
} // namespace kestro
