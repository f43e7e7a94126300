// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/render/emf_surface.h"

#include "core/app/settings.h"
#include "core/formats/ksb.h"
#include "core/model/selection_bounds.h"
#include "core/render/emf_picture.h"
#include "core/render/output_limits.h"
#include "core/render/recording_surface.h"
#include "core/render/selection_picture.h"
#include "core/render/shape_primitives.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#ifdef KESTRO_HAVE_UEMF
#include <uemf.h>
#include <uemf_endian.h>
#include <uemf_safe.h>
#include <uemf_utf.h>
#endif

namespace kestro {
namespace {

// Record types and stock objects as the EMF format numbers them.
constexpr uint32_t header = 1, polygon32 = 3, polyline32 = 4, setWindowExt = 9, setWindowOrg = 10,
                   setViewportExt = 11, setViewportOrg = 12, eof = 14, setMapMode = 17,
                   setBkMode = 18, setTextColor = 24, setBkColor = 25, moveTo = 27,
                   selectObject = 37, createPen = 38, createBrush = 39, deleteObject = 40,
                   ellipse = 42, rectangle = 43, arc = 45, lineTo = 54, setArcDirection = 57,
                   createFont = 82, extTextOutW = 84, polygon16 = 86, polyline16 = 87;
// Stock objects have the high bit set, so they cannot be mistaken for created ones, whose handles
// count up from 1.
constexpr uint32_t stockWhiteBrush = 0x80000000, stockBlackBrush = 0x80000004,
                   stockNullBrush = 0x80000005, stockBlackPen = 0x80000007,
                   stockNullPen = 0x80000008;

// Lets a negative expected value sit in a list of raw words: the cast wraps modulo 2^32, so -5
// becomes 0xFFFFFFFB, the bit pattern the file holds.
uint32_t u(int32_t v) {
    return static_cast<uint32_t>(v);
}

// Reads little-endian from the highest byte down, so bytes 01 02 03 00 give 0x030201. The uint8_t
// cast keeps a byte of 0x80 or more from being sign-extended, and at() throws on a short record
// instead of reading past it.
uint32_t u32(std::string_view b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(b.at(at + i));
    return v;
}

int32_t i32(std::string_view b, size_t at) {
    return static_cast<int32_t>(u32(b, at));
}

// Both bytes are widened to int before the shift, so the outer cast is what brings the value back
// to 16 bits.
uint16_t u16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b.at(at)) | static_cast<uint8_t>(b.at(at + 1))
                                                                      << 8);
}

// A view of one record, not a copy: the string given to records() must outlive it.
struct Record {
    uint32_t type;
    std::string_view bytes; // the whole record
    // Counts words after the type and size, which take the first 8 bytes. For a created pen,
    // field(0) is the handle, field(1) the style and field(2) the width.
    uint32_t field(size_t i) const { return u32(bytes, 8 + 4 * i); }
    // Reads up to the record's end, so a comparison with a full list also catches words too many
    // or missing. It needs a size that is a multiple of four; otherwise the last read throws.
    std::vector<uint32_t> fields() const {
        std::vector<uint32_t> v;
        for (size_t at = 8; at < bytes.size(); at += 4)
            v.push_back(u32(bytes, at));
        return v;
    }
};

/// The records of a file, walked by their sizes; fails the test on a size that does not fit.
std::vector<Record> records(std::string_view file) {
    std::vector<Record> out;
    size_t at = 0;
    while (at < file.size()) {
        const uint32_t size = u32(file, at + 4);
        EXPECT_GE(size, 8u);
        EXPECT_EQ(size % 4, 0u) << "record at " << at;
        // A size of 0 would keep the walk on the same record forever, and one past the end would
        // cut the view short, so the walk stops here and returns the records found so far.
        if (size < 8 || at + size > file.size()) {
            ADD_FAILURE() << "record at " << at << " overruns the file";
            break;
        }
        out.push_back({u32(file, at), file.substr(at, size)});
        at += size;
    }
    return out;
}

/// The records between the header and the end-of-file record.
std::vector<Record> body(std::string_view file) {
    std::vector<Record> all = records(file);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
    // function that returns one.
    EXPECT_GE(all.size(), 2u);
    EXPECT_EQ(all.front().type, header);
    EXPECT_EQ(all.back().type, eof);
    return {all.begin() + 1, all.end() - 1};
}

// Keeps file order, so callers can take [0] as the first such record. The copies still point into
// the file's bytes.
std::vector<Record> ofType(const std::vector<Record>& recs, uint32_t type) {
    std::vector<Record> out;
    for (const Record& r : recs)
        if (r.type == type) out.push_back(r);
    return out;
}

// Edges in the order the header stores them, with right and bottom inclusive: one pixel at the
// origin is {0,0,0,0}, and an empty box has right and bottom at -1.
struct Box {
    int32_t left, top, right, bottom;
    friend bool operator==(const Box&, const Box&) = default;
};

// GoogleTest finds this by argument lookup and prints the edges in a failure message; without it a
// mismatch would show as raw bytes.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "{" << b.left << "," << b.top << "," << b.right << "," << b.bottom << "}";
}

// Bounds in device pixels: four signed words straight after the type and size.
Box headerBounds(std::string_view file) {
    return {i32(file, 8), i32(file, 12), i32(file, 16), i32(file, 20)};
}

// The frame follows the bounds, in hundredths of a millimetre.
Box headerFrame(std::string_view file) {
    return {i32(file, 24), i32(file, 28), i32(file, 32), i32(file, 36)};
}

using Drawing = std::function<void(Surface&)>;

// Each call starts with a fresh surface, so handles begin at 1 and no pen, font or mapping carries
// over from one case to the next. The metrics surface is declared first so that it outlives the
// EmfSurface that measures with it.
std::string record(const Drawing& draw) {
    RecordingSurface metrics;
    EmfSurface emf(metrics);
    draw(emf);
    return emf.fileBytes();
}

// After the height and weight come italic, underline and strikeout, then the character set; the
// LOGFONTW test below reads these back byte by byte.
const Font times20{"Times New Roman", 20, 700, true, true, false, 204};

struct CallCase {
    const char* name;
    Drawing draw;
    std::vector<std::vector<uint32_t>> expected; // type, then the fields
};

// Compares the complete body of each small file, so an extra record fails a case just as a wrong
// field does. Coordinates are expected as passed in, in logical units; the mapping shows up in the
// header's bounds, not in the drawing records.
TEST(EmfSurface, RecordsEachCallWithItsFields) {
    // Red is in the low byte: {1, 2, 3} is written 0x030201, and {255, 0, 128} further down is
    // 0x8000ff.
    const uint32_t rgb123 = 0x030201;
    const std::vector<CallCase> cases = {
        {"map text", [](Surface& s) { s.setMapMode(MapMode::Text); }, {{setMapMode, 1}}},
        {"map isotropic", [](Surface& s) { s.setMapMode(MapMode::Isotropic); }, {{setMapMode, 7}}},
        {"map anisotropic",
         [](Surface& s) { s.setMapMode(MapMode::Anisotropic); },
         {{setMapMode, 8}}},
        {"window org", [](Surface& s) { s.setWindowOrg(-5, 6); }, {{setWindowOrg, u(-5), 6}}},
        {"window ext", [](Surface& s) { s.setWindowExt(1000, 900); }, {{setWindowExt, 1000, 900}}},
        {"viewport org", [](Surface& s) { s.setViewportOrg(7, -8); }, {{setViewportOrg, 7, u(-8)}}},
        {"viewport ext",
         [](Surface& s) { s.setViewportExt(100, -100); },
         {{setViewportExt, 100, u(-100)}}},
        {"move and line",
         [](Surface& s) {
             s.moveTo(10, 20);
             s.lineTo(-12, 0);
         },
         {{moveTo, 10, 20}, {lineTo, u(-12), 0}}},
        {"rectangle", [](Surface& s) { s.rectangle(0, 1, 2, 3); }, {{rectangle, 0, 1, 2, 3}}},
        {"ellipse", [](Surface& s) { s.ellipse(4, 5, 6, 7); }, {{ellipse, 4, 5, 6, 7}}},
        {"arc",
         [](Surface& s) { s.arc(1, 2, 3, 4, 5, 6, 7, -8); },
         {{arc, 1, 2, 3, 4, 5, 6, 7, u(-8)}}},
        {"arc directions",
         [](Surface& s) {
             s.setArcDirection(ArcDirection::Clockwise);
             s.setArcDirection(ArcDirection::CounterClockwise);
         },
         {{setArcDirection, 2}, {setArcDirection, 1}}},
        {"colours",
         [](Surface& s) {
             s.setTextColor({1, 2, 3});
             s.setBkColor({255, 0, 128});
         },
         {{setTextColor, rgb123}, {setBkColor, 0x8000ff}}},
        {"background modes",
         [](Surface& s) {
             s.setBkMode(BkMode::Transparent);
             s.setBkMode(BkMode::Opaque);
         },
         {{setBkMode, 1}, {setBkMode, 2}}},
        {"solid pen",
         [](Surface& s) {
             // The fields are handle, style, width as an x and an unused y, then colour. The first
             // created object gets handle 1.
             s.selectPen(Pen::solid(7, {1, 2, 3}));
         },
         {{createPen, 1, 0, 7, 0, rgb123}, {selectObject, 1}}},
        {"created null pen",
         [](Surface& s) {
             // A null pen that is not the stock one is still a created object: it takes a handle
             // and keeps its width and colour under style 5, where Pen::stockNull() below yields a
             // lone selection.
             s.selectPen({Pen::Style::Null, 3, {1, 2, 3}, false});
         },
         {{createPen, 1, 5, 3, 0, rgb123}, {selectObject, 1}}},
        {"solid brush",
         [](Surface& s) {
             // The fields are handle, style, colour and hatch; the hatch stays 0 for a solid
             // brush.
             s.selectBrush(Brush::solid({1, 2, 3}));
         },
         {{createBrush, 1, 0, rgb123, 0}, {selectObject, 1}}},
        {"created null brush",
         [](Surface& s) {
             s.selectBrush({Brush::Style::Null, {1, 2, 3}, false});
         },
         {{createBrush, 1, 1, rgb123, 0}, {selectObject, 1}}},
        {"stock pens",
         [](Surface& s) {
             // Stock objects need no create record and no handle slot, and replacing one with
             // another deletes nothing.
             s.selectPen(Pen::stockNull());
             s.selectPen(Pen::stockBlack());
         },
         {{selectObject, stockNullPen}, {selectObject, stockBlackPen}}},
        {"stock brushes",
         [](Surface& s) {
             s.selectBrush(Brush::stockNull());
             s.selectBrush(Brush::stockBlack());
             s.selectBrush(Brush::stockWhite());
         },
         {{selectObject, stockNullBrush},
          {selectObject, stockBlackBrush},
          {selectObject, stockWhiteBrush}}},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = record(c.draw);
        const std::vector<Record> recs = body(file);
        // Has to be an ASSERT, since the loop indexes the expected list by the record number. The
        // match also shows that objects still selected at the end get no delete record.
        ASSERT_EQ(recs.size(), c.expected.size());
        for (size_t i = 0; i < recs.size(); ++i) {
            EXPECT_EQ(recs[i].type, c.expected[i][0]) << "record " << i;
            EXPECT_EQ(recs[i].fields(),
                      std::vector<uint32_t>(c.expected[i].begin() + 1, c.expected[i].end()))
                << "record " << i;
        }
    }
}

/// Something of every kind, with Cyrillic text.
void drawSample(Surface& s) {
    // Ten logical units to the pixel from here, so the pen of width 20 below is two pixels wide.
    // The libuemf test relies on this drawing for its list of record types, faces and texts, so
    // change the two together.
    s.setMapMode(MapMode::Anisotropic);
    s.setWindowExt(1000, 1000);
    s.setViewportExt(100, 100);
    s.selectPen(Pen::solid(20, {0, 0, 0}));
    s.moveTo(100, 100);
    s.lineTo(800, 100);
    s.selectBrush(Brush::solid({0, 0, 200}));
    const Point wedge[] = {{900, 100}, {1500, 50}, {1500, 200}};
    s.polygon(wedge);
    // Replacing the blue brush frees its slot, and the stock black pen further down frees the
    // first pen's. The two fonts can then take those slots, which is why the header test finds no
    // handle above 2.
    s.selectBrush(Brush::stockNull());
    s.ellipse(200, 300, 600, 700);
    s.setArcDirection(ArcDirection::Clockwise);
    s.arc(800, 300, 1200, 700, 1200, 500, 1000, 300);
    const Point zig[] = {{100, 900}, {300, 800}, {500, 900}};
    s.selectPen(Pen::stockBlack());
    s.polyline(zig);
    // Back to one unit per pixel before the text, so the font height of 16 means 16 pixels.
    s.setWindowExt(100, 100);
    s.setBkMode(BkMode::Transparent);
    s.selectFont({"Arial", 16, 700, false, false, false, 1});
    s.textOut(20, 95, "NH2");
    s.selectFont({"Times New Roman", 16, 400, true, false, false, 204});
    // Six bytes in the Cyrillic code page, which the font's character set 204 selects; the libuemf
    // test expects them back as "Привет".
    s.textOut(80, 95, "\xcf\xf0\xe8\xe2\xe5\xf2");
}

TEST(EmfSurface, HeaderDescribesTheWholeFile) {
    const std::string file = record(drawSample);
    const std::vector<Record> all = records(file);
    ASSERT_GE(all.size(), 2u);
    const std::string_view h = all.front().bytes;
    EXPECT_EQ(all.front().type, header);
    EXPECT_EQ(u32(h, 40), 0x464D4520u); // signature
    EXPECT_EQ(u32(h, 44), 0x10000u);    // version
    // Both totals cover the complete file, the header and the end-of-file record included, so they
    // can be known only once the drawing is finished.
    EXPECT_EQ(u32(h, 48), file.size()); // nBytes
    EXPECT_EQ(u32(h, 52), all.size());  // nRecords
    EXPECT_EQ(u16(h, 58), 0);           // reserved
    EXPECT_EQ(u32(h, 68), 0u);          // no palette

    // At most two created objects were alive at once; slot 0 is the metafile's.
    EXPECT_EQ(u16(h, 56), 3);

    // "Kestrobel" and an empty title, UTF-16LE, inside the header record.
    const std::string kestrobel("K\0e\0s\0t\0r\0o\0b\0e\0l\0\0\0\0\0", 22);
    // Counted in UTF-16 units: nine letters, the terminator of the name and one more for the empty
    // title make 11, or 22 bytes.
    EXPECT_EQ(u32(h, 60), 11u);
    // The offset counts from the start of the header record, which is also the start of the file.
    const uint32_t offDescription = u32(h, 64);
    ASSERT_LE(offDescription + 22, h.size());
    EXPECT_EQ(h.substr(offDescription, 22), kestrobel);

    // The reference device is a 96 dpi screen: pixels * 25.4 = 96 * millimetres.
    const uint32_t px = u32(h, 72), py = u32(h, 76), mmx = u32(h, 80), mmy = u32(h, 84);
    // The same relation multiplied by ten to stay in integers: 960 pixels are 254 mm, and 960 *
    // 254 = 254 * 960. Equality without rounding needs a pixel count that is a multiple of 480.
    EXPECT_EQ(px * 254, mmx * 960);
    EXPECT_EQ(py * 254, mmy * 960);

    const Record& last = all.back();
    EXPECT_EQ(last.type, eof);
    // No palette entries, the offset 16 where they would start, and the record's own size repeated
    // as its last word: 8 bytes of type and size plus 12 of fields make 20.
    EXPECT_EQ(last.fields(), (std::vector<uint32_t>{0, 16, 20}));
}

struct BoundsCase {
    const char* name;
    Drawing draw;
    Box bounds;
};

// Each case draws a little and reads the bounds from the header. The cases cover which pixels a
// shape inks, how the mapping turns units into pixels, and how separate pieces are joined.
TEST(EmfSurface, BoundsCoverTheDrawnPixels) {
    // Right and bottom lie before left and top, so an empty drawing differs from one that inks the
    // single pixel (0, 0).
    const Box none{0, 0, -1, -1};
    const auto hollow = [](Surface& s) { s.selectBrush(Brush::stockNull()); };
    // The mode has to leave Text for the extents to count; then 1000 window units cover 100
    // pixels.
    const auto tenPerPixel = [](Surface& s) {
        s.setMapMode(MapMode::Anisotropic);
        s.setWindowExt(1000, 1000);
        s.setViewportExt(100, 100);
    };
    const std::vector<BoundsCase> cases = {
        {"nothing", [](Surface&) {}, none},
        {"fill without outline excludes right and bottom",
         [](Surface& s) {
             // The rectangle's right and bottom edges are exclusive and the bounds inclusive, so
             // 106 and 50 become 105 and 49.
             s.selectPen(Pen::stockNull());
             s.rectangle(10, 20, 106, 50);
         },
         {10, 20, 105, 49}},
        {"hairline",
         [](Surface& s) {
             // The default pen is a hairline and adds no margin; both end points count.
             s.moveTo(10, 10);
             s.lineTo(50, 10);
         },
         {10, 10, 50, 10}},
        {"wide pen",
         [](Surface& s) {
             // Half the width goes to each side: 10 - 2 = 8 and 50 + 2 = 52, at the line's ends as
             // well as along it.
             s.selectPen(Pen::solid(4, {}));
             s.moveTo(10, 10);
             s.lineTo(50, 10);
         },
         {8, 8, 52, 12}},
        {"null pen line draws nothing",
         [](Surface& s) {
             s.selectPen(Pen::stockNull());
             s.moveTo(10, 10);
             s.lineTo(50, 10);
         },
         none},
        {"hollow shapes without outline draw nothing",
         [=](Surface& s) {
             // The null pen here is a created one, with a width of 5, and must count as no outline
             // just as the stock one does; its width must not widen the bounds.
             hollow(s);
             s.selectPen({Pen::Style::Null, 5, {}, false});
             const Point tri[] = {{0, 0}, {10, 0}, {0, 10}};
             s.polygon(tri);
             s.ellipse(0, 0, 10, 10);
         },
         none},
        {"ten logical units per pixel",
         [=](Surface& s) {
             tenPerPixel(s);
             s.moveTo(100, 100);
             s.lineTo(500, 300);
         },
         {10, 10, 50, 30}},
        {"pen width is mapped too",
         [=](Surface& s) {
             // 40 units are 4 pixels, so the line from (10, 10) to (50, 30) grows by 2 on each
             // side. Using the unmapped width would give a margin of 20.
             tenPerPixel(s);
             s.selectPen(Pen::solid(40, {}));
             s.moveTo(100, 100);
             s.lineTo(500, 300);
         },
         {8, 8, 52, 32}},
        {"viewport origin",
         [](Surface& s) {
             // The viewport origin is added after scaling: x from 0 to 10 lands on 100 to 110, and
             // y on 50.
             s.setViewportOrg(100, 50);
             s.moveTo(0, 0);
             s.lineTo(10, 0);
         },
         {100, 50, 110, 50}},
        {"window origin",
         [](Surface& s) {
             // The window origin is subtracted before scaling, so the point (10, 10) lands on
             // pixel (0, 0).
             s.setWindowOrg(10, 10);
             s.moveTo(10, 10);
             s.lineTo(20, 10);
         },
         {0, 0, 10, 0}},
        {"extents are ignored in the text mode",
         [](Surface& s) {
             // The default mode maps one unit to one pixel whatever the extents say; if they
             // counted, the line would end at (1, 2).
             s.setWindowExt(1000, 1000);
             s.setViewportExt(100, 100);
             s.moveTo(0, 0);
             s.lineTo(10, 20);
         },
         {0, 0, 10, 20}},
        {"flipped y axis",
         [](Surface& s) {
             // A negative extent turns the order round: y of 10 and 20 become -10 and -20, so top
             // and bottom have to be sorted after mapping, not before.
             s.setMapMode(MapMode::Anisotropic);
             s.setViewportExt(1, -1);
             s.moveTo(0, 10);
             s.lineTo(10, 20);
         },
         {0, -20, 10, -10}},
        {"isotropic takes the smaller scale",
         [](Surface& s) {
             // The scales are 50/100 across and 10/100 down. Isotropic uses 0.1 for both axes, so
             // 100 units are 10 pixels each way.
             s.setMapMode(MapMode::Isotropic);
             s.setWindowExt(100, 100);
             s.setViewportExt(50, 10);
             s.moveTo(0, 0);
             s.lineTo(100, 100);
         },
         {0, 0, 10, 10}},
        {"ellipse",
         [=](Surface& s) {
             hollow(s);
             s.ellipse(0, 0, 100, 50);
         },
         {0, 0, 99, 49}},
        {"quarter arc counter-clockwise from east to north",
         [](Surface& s) { s.arc(0, 0, 100, 100, 100, 50, 50, 0); },
         {50, 0, 99, 49}},
        {"counter-clockwise from north to west",
         [](Surface& s) { s.arc(0, 0, 100, 100, 50, -30, -20, 50); },
         {0, 0, 49, 49}},
        {"clockwise from east to north sweeps three quarters",
         [](Surface& s) {
             // With y pointing down, clockwise from east runs through south and west to north and
             // so touches all four sides of the box. The same end points counter-clockwise, two
             // cases above, stay in the top right quarter.
             s.setArcDirection(ArcDirection::Clockwise);
             s.arc(0, 0, 100, 100, 100, 50, 50, 0);
         },
         {0, 0, 99, 99}},
        {"text box from its measured advance and height",
         [](Surface& s) {
             // Three advances to the right of x = 10 and 20 pixels down from y = 20, less one each
             // because the bounds are inclusive.
             s.selectFont({"Arial", 20, 400, false, false, false, 1});
             s.textOut(10, 20, "NH2");
         },
         {10, 20, 10 + 3 * HeightMetrics::charWidth(20) - 1, 39}},
        {"union of everything drawn",
         [](Surface& s) {
             // Neither piece covers the other: the line gives left and top, the polyline right and
             // bottom.
             s.moveTo(0, 5);
             s.lineTo(10, 5);
             const Point pts[] = {{100, 100}, {110, 90}};
             s.polyline(pts);
         },
         {0, 5, 110, 100}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(headerBounds(record(c.draw)), c.bounds);
    }
}

TEST(EmfSurface, FrameIsTheAreaOfTheBoundsInHundredthsOfAMillimetre) {
    struct Case {
        Box rect;  // drawn without outline
        Box frame; // 96 pixels are one inch, 2540 hundredths of a millimetre
    };
    // The frame is taken from the outer edges of the pixels, then made inclusive again: 96 pixels
    // are 2540, so the right edge is 2539. Converting the last pixel, 95, directly would give
    // about 2513. On the negative side -96 gives -2540, and the edge at 0 gives -1.
    const Case cases[] = {
        {{0, 0, 96, 48}, {0, 0, 2539, 1269}},
        {{96, 192, 192, 288}, {2540, 5080, 5079, 7619}},
        {{-96, -48, 0, 0}, {-2540, -1270, -1, -1}},
    };
    for (const Case& c : cases) {
        const std::string file = record([&](Surface& s) {
            // Without an outline the bounds are just the rectangle's area, so the expected numbers
            // need no margin for a pen.
            s.selectPen(Pen::stockNull());
            s.rectangle(c.rect.left, c.rect.top, c.rect.right, c.rect.bottom);
        });
        EXPECT_EQ(headerFrame(file), c.frame) << c.rect;
    }
    // An empty drawing keeps its empty box instead of having it scaled.
    EXPECT_EQ(headerFrame(record([](Surface&) {})), (Box{0, 0, -1, -1}));
}

// A new object is created and selected before the one it replaces is deleted, because an object
// must not be deleted while it is selected. The third pen therefore cannot reuse the slot of the
// one it replaces.
TEST(EmfSurface, CreatedObjectsAreDeletedOnceReplacedAndTheirSlotsReused) {
    const std::string file = record([](Surface& s) {
        s.selectPen(Pen::solid(1, {255, 0, 0}));  // 1
        s.selectBrush(Brush::solid({0, 0, 255})); // 2
        s.selectPen(Pen::solid(1, {0, 255, 0}));  // 3, then 1 is deleted
        s.selectPen(Pen::stockNull());            // 3 is deleted
        s.selectPen(Pen::stockBlack());           // stock replaces stock: nothing deleted
        s.selectPen(Pen::solid(2, {0, 0, 0}));    // 1 again
        s.selectBrush(Brush::stockWhite());       // 2 is deleted
    });
    const std::vector<Record> recs = body(file);
    std::vector<uint32_t> created, deleted;
    for (const Record& r : recs) {
        if (r.type == createPen || r.type == createBrush) created.push_back(r.field(0));
        if (r.type == deleteObject) deleted.push_back(r.field(0));
    }
    // The green pen gets 3, as 1 is still selected and 2 is the brush. When the last pen comes, 1
    // and 3 are both free and 1 is taken.
    EXPECT_EQ(created, (std::vector<uint32_t>{1, 2, 3, 1}));
    EXPECT_EQ(deleted, (std::vector<uint32_t>{1, 3, 2}));
    // The count follows the highest slot ever used, 3, plus the reserved slot 0, not the number of
    // objects alive at the end.
    EXPECT_EQ(u16(file, 56), 4); // highest handle + 1
    // Every deletion follows the selection that freed the object.
    for (size_t i = 1; i < recs.size(); ++i) {
        if (recs[i].type == deleteObject) {
            EXPECT_EQ(recs[i - 1].type, selectObject);
        }
    }
}

TEST(EmfSurface, EachDistinctFontIsCreatedOnceAndSelectedAgainByItsHandle) {
    RecordingSurface metrics;
    const Settings settings;
    Document doc;
    ASSERT_TRUE(readKsb(test::fixture("every_kind.ksb"), doc, {settings, metrics, {}}).done());
    // The picture is made from the selection, so the whole drawing has to be selected before
    // selectionMetafile runs.
    selectEverything(doc);
    const std::string file = selectionMetafile(doc, settings, metrics);
    const std::vector<Record> recs = body(file);

    std::set<std::string> fonts;
    // Compares the 92 bytes of the LOGFONTW after the type, size and handle. The handle is left
    // out on purpose: with it, the same font under two handles would look like two fonts.
    for (const Record& r : ofType(recs, createFont))
        EXPECT_TRUE(fonts.insert(std::string(r.bytes.substr(12, 92))).second)
            << "a font created twice";
    // Labels in two sizes each, of a few faces: far fewer fonts than labels.
    EXPECT_GE(fonts.size(), 2u);
    EXPECT_LT(fonts.size(), size_t(doc.labelCount));
    // A handle that names a font keeps naming it: no font is deleted and no other object takes
    // its slot.
    std::set<uint32_t> fontHandles;
    // Goes through the records in file order, so a pen or brush may use a slot before a font gets
    // it, but not after. For records that name no object, the first word is read and then ignored.
    for (const Record& r : recs) {
        const uint32_t handle = r.field(0);
        if (r.type == createFont) fontHandles.insert(handle);
        if (r.type == createPen || r.type == createBrush || r.type == deleteObject)
            EXPECT_FALSE(fontHandles.contains(handle)) << "record " << r.type;
    }
}

TEST(EmfPicture, ACommentRecordComesFirstAndHoldsItsData) {
    RecordingSurface metrics;
    // The callback draws nothing, so the comment stands before whatever the picture itself
    // records.
    const std::string file = emfPicture({0, 0, 10, 10}, metrics, "KSBDdrawing", [](Surface&) {});
    const std::vector<Record> recs = body(file);
    ASSERT_FALSE(recs.empty());
    EXPECT_EQ(recs[0].type, 70u); // EMR_COMMENT
    // The length of the data without its padding: 12 bytes of type, size and length plus 11 of
    // data are 23, rounded up to 24.
    EXPECT_EQ(recs[0].field(0), 11u);
    EXPECT_EQ(recs[0].bytes.substr(12, 11), "KSBDdrawing");
    EXPECT_EQ(recs[0].bytes.size(), 24u); // padded to whole words
}

TEST(EmfSurface, FontIsALogFontWithTheHeightNegated) {
    const std::string file = record([](Surface& s) {
        s.selectFont(times20);
        // A name longer than the 32 units of the face field, and strikeout alone of the three
        // style flags, to tell the flag bytes apart.
        s.selectFont({std::string(40, 'x'), 9, 400, false, false, true, 161});
    });
    const std::vector<Record> fonts = ofType(body(file), createFont);
    ASSERT_EQ(fonts.size(), 2u);

    const std::string_view f = fonts[0].bytes;
    EXPECT_EQ(f.size(), 104u); // the record and a LOGFONTW
    EXPECT_EQ(u32(f, 8), 1u);  // handle
    // In a LOGFONTW a negative height asks for the character height, a positive one for the cell
    // height, which includes the internal leading.
    EXPECT_EQ(i32(f, 12), -20);
    EXPECT_EQ(i32(f, 16), 0); // width
    EXPECT_EQ(i32(f, 28), 700);
    // The explicit length is needed because the expected bytes contain zeros, at which a plain
    // literal would end.
    EXPECT_EQ(f.substr(32, 4), std::string_view("\x01\x01\x00\xcc", 4)); // i, u, s, charset
    std::u16string face;
    for (size_t at = 40; at < 104; at += 2)
        face.push_back(u16(f, at));
    // The face field is 32 units long whatever the name: 15 letters and 17 zeros, with no leftover
    // bytes after the terminator.
    EXPECT_EQ(face, std::u16string(u"Times New Roman") + std::u16string(17, u'\0'));

    const std::string_view g = fonts[1].bytes;
    EXPECT_EQ(i32(g, 12), -9);
    EXPECT_EQ(g.substr(32, 4), std::string_view("\x00\x00\x01\xa1", 4));
    // Units 0 to 30 hold the cut name, and unit 31 stays zero so that a reader finds its end.
    EXPECT_EQ(u16(g, 40 + 2 * 30), u'x'); // 31 characters and the terminator
    EXPECT_EQ(u16(g, 40 + 2 * 31), 0);
}

// Extreme numbers are limited, not wrapped or refused, so each call still yields its record.
TEST(EmfSurface, HoldsNumbersToTheRangeEveryOutputTakes) {
    const int32_t top = std::numeric_limits<int32_t>::max();
    const int32_t bottom = std::numeric_limits<int32_t>::min();
    const std::string file = record([&](Surface& s) {
        for (const int32_t height : {bottom, top, -5})
            s.selectFont({"Arial", height, 400, false, false, false, 1});
        s.selectPen(Pen::solid(top, {}));
        s.selectPen(Pen::solid(-3, {}));
        s.moveTo(bottom, top);
        s.lineTo(top, 5);
        s.rectangle(bottom, bottom, top, top);
        s.textOut(top, bottom, "x");
    });
    const std::vector<Record> all = body(file);
    std::vector<int32_t> heights;
    for (const Record& f : ofType(all, createFont))
        heights.push_back(static_cast<int32_t>(f.field(1)));
    // The sign is turned as well as limited: the smallest int32 becomes the largest height, the
    // largest becomes its negative, and -5 becomes 5. The smallest int32 has no positive
    // counterpart, so it cannot simply be negated.
    EXPECT_EQ(heights, (std::vector<int32_t>{maxOutputFontHeight, -maxOutputFontHeight, 5}));
    const std::vector<Record> pens = ofType(all, createPen);
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(pens[0].field(2), u(maxOutputCoordinate));
    // A negative width is raised to 0 and not turned into 3.
    EXPECT_EQ(pens[1].field(2), 0u);
    const uint32_t far = u(maxOutputCoordinate), nearFar = u(-maxOutputCoordinate);
    EXPECT_EQ(ofType(all, moveTo)[0].fields(), (std::vector<uint32_t>{nearFar, far}));
    EXPECT_EQ(ofType(all, lineTo)[0].fields(), (std::vector<uint32_t>{far, 5}));
    EXPECT_EQ(ofType(all, rectangle)[0].fields(),
              (std::vector<uint32_t>{nearFar, nearFar, far, far}));
    const std::string_view text = ofType(all, extTextOutW)[0].bytes;
    EXPECT_EQ(i32(text, 36), maxOutputCoordinate);
    EXPECT_EQ(i32(text, 40), -maxOutputCoordinate);
}

TEST(EmfSurface, ControlCharactersAreRecordedAsReplacementCharacters) {
    // Each byte below 0x20, the tab included, becomes U+FFFD, while 0x7F passes unchanged. One
    // character stays one character, so the text's length does not change.
    const std::string file = record([](Surface& s) { s.textOut(0, 0, "a\x01\x1f\x7f\tb"); });
    const std::string_view t = ofType(body(file), extTextOutW)[0].bytes;
    std::u16string text;
    for (uint32_t i = 0; i < u32(t, 44); ++i)
        text.push_back(u16(t, 76 + 2 * i));
    EXPECT_EQ(text, u"a\ufffd\ufffd\u007f\ufffdb");
}

struct TextCase {
    int32_t charset;
    std::string bytes;
    std::u16string text;
};

TEST(EmfSurface, TextIsUtf16WithOneAdvancePerCharacter) {
    // The character set chooses the code page: 0x80 is the euro sign under set 1, and the same
    // byte range gives Cyrillic letters under 204 and Greek ones under 161.
    const std::vector<TextCase> cases = {
        {1, "NH2", u"NH2"},
        {1, "\x80\xe9", u"\u20ac\u00e9"},
        {0, "\xe9", u"\u00e9"},
        {204, "\xcf\xf0\xe8", u"\u041f\u0440\u0438"},
        {161, "\xc1\xe2", u"\u0391\u03b2"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.charset);
        const std::string file = record([&](Surface& s) {
            s.selectFont({"Arial", 20, 400, false, false, false, c.charset});
            s.textOut(-3, 7, c.bytes);
        });
        const std::vector<Record> texts = ofType(body(file), extTextOutW);
        ASSERT_EQ(texts.size(), 1u);
        const std::string_view t = texts[0].bytes;
        const uint32_t n = static_cast<uint32_t>(c.text.size());
        EXPECT_EQ(u32(t, 24), 1u); // compatible graphics mode
        EXPECT_EQ(i32(t, 36), -3); // reference point
        EXPECT_EQ(i32(t, 40), 7);
        EXPECT_EQ(u32(t, 44), n);  // characters
        EXPECT_EQ(u32(t, 52), 0u); // no options
        const uint32_t offString = u32(t, 48), offDx = u32(t, 72);
        EXPECT_EQ(offString, 76u);
        // The string is padded to a whole word before the advances. Three characters take 6 bytes,
        // padded to 8, so the advances start at 84 and the record ends at 96; two characters take
        // 4 bytes and need no padding.
        EXPECT_EQ(offDx, offString + (2 * n + 3) / 4 * 4);
        EXPECT_EQ(t.size(), offDx + 4 * n);
        std::u16string text;
        for (uint32_t i = 0; i < n; ++i)
            text.push_back(u16(t, offString + 2 * i));
        EXPECT_EQ(text, c.text);
        for (uint32_t i = 0; i < n; ++i)
            EXPECT_EQ(i32(t, offDx + 4 * i), HeightMetrics::charWidth(20));
    }
}

/// Measures "AV" as a kerned pair: 10 per byte, 3 less for each "AV".
class KerningMetrics : public RecordingSurface {
  public:
    // Makes the width of a string differ from the sum of its characters: "AVA" is 30 - 3 = 27,
    // because "AV" occurs once and "VA" does not count.
    int32_t textAdvance(std::string_view bytes) override {
        int32_t w = 10 * static_cast<int32_t>(bytes.size());
        for (size_t i = 1; i < bytes.size(); ++i)
            if (bytes.substr(i - 1, 2) == "AV") w -= 3;
        return w;
    }
};

// The advances are differences between the widths of growing prefixes: "A" is 10, "AV" 17 and
// "AVA" 27, which gives 10, 7, 10. Measuring each character alone would give 30 and let the
// recorded text run wider than it was measured.
TEST(EmfSurface, AdvancesSumToTheMeasuredAdvance) {
    KerningMetrics metrics;
    EmfSurface emf(metrics);
    emf.textOut(0, 0, "AVA");
    EXPECT_EQ(emf.textAdvance("AVA"), 27);
    const std::string file = emf.fileBytes();
    const std::vector<Record> texts = ofType(body(file), extTextOutW);
    ASSERT_EQ(texts.size(), 1u);
    const std::string_view t = texts[0].bytes;
    const uint32_t offDx = u32(t, 72);
    EXPECT_EQ((std::vector<int32_t>{i32(t, offDx), i32(t, offDx + 4), i32(t, offDx + 8)}),
              (std::vector<int32_t>{10, 7, 10}));
}

TEST(EmfSurface, MeasuresInItsOwnFontAndLeavesTheMeasuringSurfaceAsItWas) {
    RecordingSurface metrics;
    const Font theirs{"Courier New", 50, 400, false, false, false, 1};
    // The measuring surface starts with a font unlike the EMF's, so measuring in the wrong one
    // would show as a height of 50.
    metrics.selectFont(theirs);
    EmfSurface emf(metrics);
    emf.selectFont(times20);
    EXPECT_EQ(emf.charHeight(), 20);
    EXPECT_EQ(emf.textAdvance("abcd"), 4 * HeightMetrics::charWidth(20));
    emf.textOut(0, 0, "abcd");
    // The measuring surface belongs to the caller, so its font must be back in place after both
    // the direct measurements and the one inside textOut.
    EXPECT_EQ(metrics.font(), theirs);
}

// Without a font record the reader would draw in a font of its own choosing while the advances
// were measured in the default one. So the first text creates and selects that default before it
// is written.
TEST(EmfSurface, TextBeforeAnyFontIsSelectedRecordsTheDefaultFont) {
    const std::string file = record([](Surface& s) { s.textOut(0, 0, "C"); });
    const std::vector<Record> recs = body(file);
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0].type, createFont);
    EXPECT_EQ(i32(recs[0].bytes, 12), -Font{}.height);
    EXPECT_EQ(recs[1].type, selectObject);
    EXPECT_EQ(recs[1].field(0), recs[0].field(0));
    EXPECT_EQ(recs[2].type, extTextOutW);
}

struct PolyCase {
    std::vector<Point> points;
    bool small; // 16-bit records expected
};

TEST(EmfSurface, PointsTakeSixteenBitsWhenTheyFit) {
    // The cases sit on the edges of int16_t, -32768 to 32767. A single coordinate outside, x or y
    // and in whichever point, puts the complete record in 32-bit form; the points are not cut off
    // to fit.
    const std::vector<PolyCase> cases = {
        {{{0, 0}, {32767, -32768}}, true},        {{{0, 0}, {32768, 0}, {5, 5}}, false},
        {{{-40000, 5}, {0, 0}}, false},           {{{0, 0}, {5, -32769}}, false},
        {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}, true},
    };
    for (const PolyCase& c : cases) {
        SCOPED_TRACE(c.points.size());
        const std::string file = record([&](Surface& s) {
            s.polyline(c.points);
            s.polygon(c.points);
        });
        const std::vector<Record> recs = body(file);
        ASSERT_EQ(recs.size(), 2u);
        EXPECT_EQ(recs[0].type, c.small ? polyline16 : polyline32);
        EXPECT_EQ(recs[1].type, c.small ? polygon16 : polygon32);
        for (const Record& r : recs) {
            const size_t n = c.points.size(), step = c.small ? 4 : 8;
            // 28 bytes come before the points: type and size, four words of bounds and the count,
            // which is field(4). Each point then takes 4 or 8 bytes.
            EXPECT_EQ(r.bytes.size(), 28 + step * n);
            EXPECT_EQ(r.field(4), n);
            for (size_t i = 0; i < n; ++i) {
                const size_t at = 28 + step * i;
                // The int16_t casts restore the sign; without them -32768 would read back as
                // 32768.
                const Point p =
                    c.small ? Point{int16_t(u16(r.bytes, at)), int16_t(u16(r.bytes, at + 2))}
                            : Point{i32(r.bytes, at), i32(r.bytes, at + 4)};
                EXPECT_EQ(p, c.points[i]) << i;
            }
        }
    }
    // One point makes no line, so the call leaves no record at all.
    const Point one[] = {{1, 1}};
    EXPECT_TRUE(body(record([&](Surface& s) { s.polyline(one); })).empty());
}

TEST(EmfPicture, DrawsTheSelectionAtTenUnitsPerPixelOnAWhiteBackground) {
    RecordingSurface metrics;
    // The callback draws in tenths of a document unit, so (150, 250) is the point (15, 25) of the
    // document.
    const std::string file = emfPicture({10, 20, 30, 40}, metrics, {}, [](Surface& s) {
        s.moveTo(150, 250);
        s.lineTo(250, 350);
    });
    std::vector<std::vector<uint32_t>> got;
    for (const Record& r : body(file)) {
        std::vector<uint32_t> v{r.type};
        for (uint32_t f : r.fields())
            v.push_back(f);
        got.push_back(v);
    }
    // The order matters: the mapping is set first, then the white background is filled without an
    // outline, then the black pen and hollow brush are selected as the state the callback starts
    // from. The box 10..30 by 20..40 grows by 5 on each side to 5..35 by 15..45, and ten times
    // that is the rectangle. No comment record appears, as the comment text is empty.
    const std::vector<std::vector<uint32_t>> expected = {
        {setWindowOrg, 0, 0},
        {setMapMode, 8},
        {setWindowExt, 1000, 1000},
        {setViewportExt, 100, 100},
        {selectObject, stockNullPen},
        {selectObject, stockWhiteBrush},
        {rectangle, 50, 150, 350, 450},
        {selectObject, stockBlackPen},
        {selectObject, stockNullBrush},
        {moveTo, 150, 250},
        {lineTo, 250, 350},
    };
    EXPECT_EQ(got, expected);
    // The background, one pixel per document unit, bounds the picture.
    EXPECT_EQ(headerBounds(file), (Box{5, 15, 34, 44}));
    EXPECT_EQ(u32(file, 60), 11u);
}

TEST(EmfPicture, TheBackgroundIsTheClipBoxInEveryMapping) {
    RecordingSurface metrics;
    ClipBox atTen, atOne;
    const std::string file = emfPicture({10, 20, 30, 40}, metrics, {}, [&](Surface& s) {
        atTen = s.clipBox();
        // The same pixels now have to come out in new units: the box is 4..36 across, which is
        // 40..360 at ten units per pixel and 4..36 at one.
        s.setWindowExt(100, 100);
        atOne = s.clipBox();
        // The line runs far past the picture on both sides, to show that drawDashedLine uses the
        // clip box to leave out pieces nobody would see.
        drawDashedLine(s, {-100000, 30}, {100000, 30}, 1, 5, {});
    });
    // The background's pixels 5..35 and 15..45, and one more on each side.
    EXPECT_EQ(atTen, (ClipBox{40, 140, 360, 460}));
    EXPECT_EQ(atOne, (ClipBox{4, 14, 36, 46}));
    // Of 40,000 pieces, the few across the picture.
    const std::vector<Record> records = body(file);
    const auto lines = std::count_if(records.begin(), records.end(),
                                     [](const Record& r) { return r.type == lineTo; });
    // The pieces are 5 units apart, as 200,000 units hold 40,000 of them, so the 32 units of the
    // clip box take six or seven. The upper limit leaves room for a few at the edges.
    EXPECT_GT(lines, 5);
    EXPECT_LT(lines, 16);
}

#ifdef KESTRO_HAVE_UEMF

// The count is in UTF-16 units, not bytes. The library hands back memory from malloc, so it is
// copied and released with free; a failed conversion gives an empty string, which then fails the
// caller's comparison.
std::string utf8(const char* utf16le, size_t units) {
    size_t len = 0;
    char* s = U_Utf16leToUtf8(reinterpret_cast<const uint16_t*>(utf16le), units, &len);
    std::string out = s ? std::string(s, len) : std::string();
    std::free(s);
    return out;
}

// Reads the sample with an independent parser, so a mistake shared by the writer and the small
// readers above would still show.
TEST(EmfSurface, LibUemfReadsEveryRecord) {
    const std::string file = record(drawSample);
    const char* const begin = file.data();
    const char* const end = begin + file.size();

    std::vector<uint32_t> types;
    std::vector<std::string> texts;
    std::vector<std::string> faces;
    for (const char* p = begin; p < end;) {
        uint32_t size = 0, type = 0;
        // Must come before the other reads: it checks that the record fits before the end and
        // supplies the size that moves p forward. An ASSERT, because with a wrong size the
        // following records could not be found.
        ASSERT_EQ(U_emf_record_sizeok(p, end, &size, &type, 1), 1) << "at " << p - begin;
        ASSERT_EQ(U_emf_record_safe(p), 1) << "record type " << type;
        types.push_back(type);
        if (type == U_EMR_EXTTEXTOUTW) {
            // The string's offset counts from the start of its own record, hence p and not begin.
            const auto* t = reinterpret_cast<const U_EMREXTTEXTOUTW*>(p);
            texts.push_back(utf8(p + t->emrtext.offString, t->emrtext.nChars));
        } else if (type == U_EMR_EXTCREATEFONTINDIRECTW) {
            const auto* f = reinterpret_cast<const U_EMREXTCREATEFONTINDIRECTW*>(p);
            EXPECT_EQ(f->elfw.elfLogFont.lfHeight, -16);
            faces.push_back(
                utf8(reinterpret_cast<const char*>(f->elfw.elfLogFont.lfFaceName), U_LF_FACESIZE));
        }
        p += size;
    }
    EXPECT_EQ(faces, (std::vector<std::string>{"Arial", "Times New Roman"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"NH2", "Привет"}));
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.back(), uint32_t{U_EMR_EOF});
    // The polygon and polyline are looked for in their 16-bit forms, since the sample's
    // coordinates fit.
    for (uint32_t t : {U_EMR_SETMAPMODE, U_EMR_LINETO, U_EMR_POLYGON16, U_EMR_POLYLINE16,
                       U_EMR_ELLIPSE, U_EMR_ARC, U_EMR_SETARCDIRECTION, U_EMR_CREATEPEN,
                       U_EMR_CREATEBRUSHINDIRECT, U_EMR_DELETEOBJECT})
        EXPECT_NE(std::find(types.begin(), types.end(), t), types.end()) << t;

    const auto* h = reinterpret_cast<const U_EMRHEADER*>(begin);
    EXPECT_EQ(h->nBytes, file.size());
    EXPECT_EQ(h->nRecords, types.size());
    EXPECT_EQ(h->dSignature, uint32_t{U_ENHMETA_SIGNATURE});
    EXPECT_EQ(utf8(begin + h->offDescription, h->nDescription), "Kestrobel");
    // The header gives the device size twice, and the two must agree.
    EXPECT_EQ(h->szlMicrometers.cx, h->szlMillimeters.cx * 1000);
}

#else

TEST(EmfSurface, LibUemfReadsEveryRecord) {
    // Keeps the test's name in builds without the library, where it is reported as skipped instead
    // of silently missing.
    GTEST_SKIP() << "built without libuemf";
}

#endif

} // namespace
} // namespace kestro
