// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's page written as an SVG by the core against the file Qt's generator writes.

#include "core/app/settings.h"
#include "core/common/builtin_fonts.h"
#include "core/formats/ksb.h"
#include "core/formats/molfile.h"
#include "core/render/bond_primitives.h"
#include "core/render/measuring_surface.h"
#include "core/render/page_svg_surface.h"
#include "qt/picture_export.h"
#include "qt/qpainter_surface.h"
#include "support/fixtures.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kestro {
namespace {

class PageSvg : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char* argv[] = {const_cast<char*>("page_svg_test"), nullptr};
        static QGuiApplication app(argc, argv);
    }

    static Document load(const std::string& name) {
        const auto measure = makeMeasuringSurface();
        const Settings settings;
        Document doc;
        const ReadContext context{settings, *measure, {}};
        if (name.ends_with(".mol"))
            (void)readMolfile(test::fixture(name), doc, context);
        else
            (void)readKsb(test::fixture(name), doc, context);
        return doc;
    }

    /// The core's page, or empty when it leaves the page to Qt.
    static std::string corePage(const Document& doc, const Settings& settings) {
        BuiltinMetrics metrics;
        MeasuringSurface measure(metrics);
        return screenPageSvgText(doc, settings, measure);
    }

    static std::string qtPage(const Document& doc, const Settings& settings) {
        const QByteArray svg = screenPageSvg(doc, settings);
        return std::string(svg.constData(), size_t(svg.size()));
    }
};

/// Everything the core cannot write as Qt does taken out of a drawing: what is drawn of arcs
/// (arrows along a circle, wavy lines and bonds) becomes straight, labels keep their ASCII and
/// lose their lines.
void keepWritable(Document& doc) {
    for (int32_t s = 0; s < doc.structureCount; ++s) {
        ObjectType& type = doc.structures[size_t(s)].type;
        if (type == ObjectType::CounterclockwiseArrow || type == ObjectType::ClockwiseArrow)
            type = ObjectType::Arrow;
        if (type == ObjectType::WavyLine) type = ObjectType::Line;
    }
    for (int32_t b = 0; b < doc.bondCount; ++b)
        if (doc.bonds[size_t(b)].typeex == wavyBond) doc.bonds[size_t(b)].typeex = 0;
    for (int32_t l = 0; l < doc.labelCount; ++l) {
        Label& label = doc.labels[size_t(l)];
        std::string ascii;
        for (const char c : label.text)
            if (c >= 0x20 && c < 0x7f) ascii += c;
        setLabelText(label, ascii);
        label.underline = label.strikeout = 0;
        label.angle = 0;
    }
}

TEST_F(PageSvg, IsQtsFileByteForByte) {
    struct Case {
        const char* name;
        std::function<void(Document&)> change;
        bool core; ///< written by the core, not left to Qt
    };
    const Case cases[] = {
        {"every_kind.ksb", keepWritable, true},
        {"every_kind.ksb", [](Document&) {}, false}, // arcs, Greek and underlined labels
        {"version10.ksb", [](Document&) {}, true},
        {"version20.ksb", [](Document&) {}, true},
        {"handwritten21.ksb", [](Document&) {}, true},
        {"announces_999_atoms.mol", [](Document&) {}, true},
        {"hostile/extreme-widths.ksb", [](Document&) {}, true},
        {"hostile/markup.ksb", [](Document&) {}, true},
        {"hostile/far-lines.ksb", [](Document&) {}, false},
    };
    for (const Case& c : cases) {
        Document doc = load(c.name);
        c.change(doc);
        for (const bool grid : {false, true}) {
            Settings settings;
            settings.drawGrid = grid;
            const std::string core = corePage(doc, settings);
            EXPECT_EQ(!core.empty(), c.core) << c.name;
            if (!core.empty()) EXPECT_EQ(core, qtPage(doc, settings)) << c.name;
        }
    }
}

TEST_F(PageSvg, TitleIsEscapedAsQtWritesIt) {
    Document doc = load("version20.ksb");
    doc.title = "A <b> & \"c\"";
    const std::string core = corePage(doc, Settings{});
    ASSERT_FALSE(core.empty());
    EXPECT_NE(core.find("<title>A &lt;b&gt; &amp; &quot;c&quot;</title>"), std::string::npos);
    EXPECT_EQ(core, qtPage(doc, Settings{}));
}

} // namespace
} // namespace kestro
