// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief Recording what a drawing routine does, starting from a known caller's pen and brush.
#pragma once

#include "core/render/recording_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace kestro::test {

using Lines = std::vector<std::string>;

/// What the caller had selected before the routine ran.
inline const std::string callerPen = "SelectPen solid 7 1,2,3";
inline const std::string callerBrush = "SelectBrush solid 4,5,6";

/// The calls `draw` makes, with the caller's pen and brush selected first.
inline Lines record(const std::function<void(Surface&)>& draw) {
    RecordingSurface s;
    s.selectPen(Pen::solid(7, {1, 2, 3}));
    s.selectBrush(Brush::solid({4, 5, 6}));
    s.clear();
    draw(s);
    return s.take();
}

struct RecordedCase {
    const char* name;
    std::function<void(Surface&)> draw;
    Lines expected;
};

/// One thing a primitive drew, with the box of its device points.
struct Mark {
    std::string call;
    double left, top, right, bottom;
    friend bool operator==(const Mark& a, const Mark& b) { return a.call == b.call; }
    friend void PrintTo(const Mark& m, std::ostream* out) { *out << m.call; }
};

/// The lines drawn with a visible pen and the shapes, from a recording.
inline std::vector<Mark> marksOf(const std::vector<std::string>& lines) {
    std::vector<Mark> marks;
    bool visiblePen = true;
    double x = 0, y = 0;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::string call;
        in >> call;
        std::vector<double> v;
        for (std::string word; in >> word;) {
            std::replace(word.begin(), word.end(), ',', ' ');
            std::istringstream numbers(word);
            for (double d; numbers >> d;)
                v.push_back(d);
        }
        if (call == "SelectPen") {
            visiblePen = line.find("null") == std::string::npos;
        } else if (call == "MoveTo") {
            x = v[0], y = v[1];
        } else if (call == "LineTo") {
            if (visiblePen)
                marks.push_back({line + " from " + std::to_string(x) + "," + std::to_string(y),
                                 std::min(x, v[0]), std::min(y, v[1]), std::max(x, v[0]),
                                 std::max(y, v[1])});
            x = v[0], y = v[1];
        } else if (call == "Polyline" || call == "Polygon" || call == "Rectangle" ||
                   call == "Ellipse" || call == "Arc" || call == "TextOut") {
            // Every number pair is a point; an arc's box comes first, text has its corner.
            Mark m{line, v[0], v[1], v[0], v[1]};
            const size_t points = call == "Arc" ? 4 : call == "TextOut" ? 2 : v.size();
            for (size_t i = 0; i + 1 < points; i += 2) {
                m.left = std::min(m.left, v[i]), m.right = std::max(m.right, v[i]);
                m.top = std::min(m.top, v[i + 1]), m.bottom = std::max(m.bottom, v[i + 1]);
            }
            marks.push_back(m);
        }
    }
    return marks;
}

/// Whether a mark shows inside the box: a line at one of many points along it, a shape anywhere
/// in its box.
inline bool showsIn(const Mark& m, const ClipBox& box) {
    const auto inside = [&](double x, double y) {
        return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
    };
    const bool boxesMeet =
        m.right >= box.left && m.left <= box.right && m.bottom >= box.top && m.top <= box.bottom;
    if (!boxesMeet || !m.call.starts_with("LineTo")) return boxesMeet;
    std::istringstream in(m.call.substr(m.call.find("from") + 5));
    double x0, y0;
    char comma;
    in >> x0 >> comma >> y0;
    std::istringstream to(m.call.substr(7));
    double x1, y1;
    to >> x1 >> y1;
    for (int i = 0; i <= 1000; ++i)
        if (inside(x0 + (x1 - x0) * i / 1000, y0 + (y1 - y0) * i / 1000)) return true;
    return false;
}

/// The marks of a recording that show inside the box, in order.
inline std::vector<Mark> marksShownIn(const Lines& lines, const ClipBox& box) {
    std::vector<Mark> shown;
    for (const Mark& m : marksOf(lines))
        if (showsIn(m, box)) shown.push_back(m);
    return shown;
}

inline void expectAll(const std::vector<RecordedCase>& cases) {
    for (const RecordedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(record(c.draw), c.expected);
    }
}

} // namespace kestro::test
