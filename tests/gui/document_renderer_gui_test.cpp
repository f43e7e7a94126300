// SPDX-License-Identifier: GPL-3.0-or-later
// Leaving out what lies outside the picture changes no pixel of it.

#include "core/app/settings.h"
#include "core/formats/ksb.h"
#include "core/render/document_renderer.h"
#include "qt/qpainter_surface.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <functional>
#include <string>

namespace kestro {
namespace {

/// Hands every call on to another surface but sees no bounds, so everything is drawn.
class Unbounded : public Surface {
  public:
    // Only a reference is kept, so the wrapped surface must outlive this object. Whatever else
    // Surface offers is left at its base version.
    explicit Unbounded(Surface& s) : s_(s) {}
    // The selecting and setting calls hand back the wrapped surface's result, so a caller that
    // saves the old value and restores it later works as it would without the wrapper.
    Pen selectPen(const Pen& p) override { return s_.selectPen(p); }
    Brush selectBrush(const Brush& b) override { return s_.selectBrush(b); }
    Font selectFont(const Font& f) override { return s_.selectFont(f); }
    Rgb setTextColor(Rgb c) override { return s_.setTextColor(c); }
    Rgb setBkColor(Rgb c) override { return s_.setBkColor(c); }
    BkMode setBkMode(BkMode m) override { return s_.setBkMode(m); }
    ArcDirection setArcDirection(ArcDirection d) override { return s_.setArcDirection(d); }
    void setMapMode(MapMode m) override { s_.setMapMode(m); }
    void setWindowOrg(int32_t x, int32_t y) override { s_.setWindowOrg(x, y); }
    void setWindowExt(int32_t x, int32_t y) override { s_.setWindowExt(x, y); }
    void setViewportOrg(int32_t x, int32_t y) override { s_.setViewportOrg(x, y); }
    void setViewportExt(int32_t x, int32_t y) override { s_.setViewportExt(x, y); }
    void moveTo(int32_t x, int32_t y) override { s_.moveTo(x, y); }
    void lineTo(int32_t x, int32_t y) override { s_.lineTo(x, y); }
    void polyline(std::span<const Point> p) override { s_.polyline(p); }
    void polygon(std::span<const Point> p) override { s_.polygon(p); }
    void rectangle(int32_t l, int32_t t, int32_t r, int32_t b) override {
        s_.rectangle(l, t, r, b);
    }
    void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override { s_.ellipse(l, t, r, b); }
    void arc(int32_t l, int32_t t, int32_t r, int32_t b, int32_t xs, int32_t ys, int32_t xe,
             int32_t ye) override {
        s_.arc(l, t, r, b, xs, ys, xe, ye);
    }
    void textOut(int32_t x, int32_t y, std::string_view bytes) override { s_.textOut(x, y, bytes); }
    int32_t charHeight() override { return s_.charHeight(); }
    int32_t charAscent() override { return s_.charAscent(); }
    // Measuring is forwarded too, so text is laid out alike in both pictures and a difference can
    // only come from what was left out.
    int32_t textAdvance(std::string_view bytes) override { return s_.textAdvance(bytes); }

  private:
    Surface& s_;
};

// Draws each view twice, once on a plain QPainterSurface and once through Unbounded, and compares
// the images pixel by pixel. The tests differ in the document, the scale and the part of the page
// shown.
class DocumentPassPixels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "document_renderer_gui_test";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }

    // Reading the file takes a surface to measure text with, so one without a picture is made just
    // for that.
    static Document everyKind() {
        const auto measure = makeMeasuringSurface();
        Document doc;
        EXPECT_TRUE(
            readKsb(test::fixture("every_kind.ksb"), doc, {Settings{}, *measure, {}}).done());
        return doc;
    }

    /// The same picture drawn with and without the clip box; the first differing one is kept.
    void expectSamePixels(QSize size, const std::function<void(Surface&)>& draw,
                          const std::string& name) {
        QImage clipped(size, QImage::Format_RGB32), whole(size, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so both must be filled before drawing or they could
        // differ where nothing is drawn.
        clipped.fill(Qt::white);
        whole.fill(Qt::white);
        {
            // The inner blocks end each surface, and the painting with it, before the images are
            // compared or saved.
            QPainterSurface s(&clipped);
            draw(s);
        }
        {
            QPainterSurface s(&whole);
            Unbounded everything(s);
            draw(everything);
        }
        // Only the first differing pair is saved, so later failures in the same test do not
        // overwrite it.
        if (clipped != whole && !failed_) {
            failed_ = true;
            clipped.save(QDir::current().filePath("clip_box.clipped.png"));
            whole.save(QDir::current().filePath("clip_box.whole.png"));
        }
        EXPECT_TRUE(clipped == whole)
            << name << ": see clip_box.clipped.png and clip_box.whole.png";
        // Adds 1 when the picture is not plain white. Two blank images are equal as well, so the
        // tests check this count to know that something was compared.
        inked_ += clipped != blank(size);
    }

    static QImage blank(QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    // Both members start anew for each test, as the framework builds a fresh fixture object every
    // time.
    bool failed_ = false;
    int inked_ = 0; ///< pictures that show something
};

TEST_F(DocumentPassPixels, ScreenWindowsOverTheWholePage) {
    const Document doc = everyKind();
    Settings settings;
    // The grid puts ink in every window, even over empty parts of the page, which is why the count
    // can be required to equal the number of windows.
    settings.drawGrid = true;
    int windows = 0;
    // The steps of 110 and 130 are smaller than the 240 by 180 window, so neighbours overlap and
    // an object cut by one window's edge lies further inside another. Starting at -100 covers the
    // area beyond the page's edge.
    for (int32_t ox = -100; ox < pageWidth; ox += 110)
        for (int32_t oy = -100; oy < pageHeight; oy += 130, ++windows)
            expectSamePixels(
                QSize(240, 180),
                [&](Surface& s) { documentPass(s, doc, RenderMode::Screen, ox, oy, settings); },
                "at " + std::to_string(ox) + "," + std::to_string(oy));
    EXPECT_EQ(inked_, windows);
}

TEST_F(DocumentPassPixels, PaperWindowsAtTwoPixelsAUnit) {
    const Document doc = everyKind();
    for (int32_t ox = -50; ox < pageWidth; ox += 150)
        for (int32_t oy = -50; oy < pageHeight; oy += 150)
            expectSamePixels(
                QSize(300, 240),
                [&](Surface& s) {
                    // Ten logical units for each page unit are mapped to two pixels, so a pixel is
                    // five logical units. Bounds have to be converted through this mapping before
                    // anything may be left out.
                    s.setMapMode(MapMode::Isotropic);
                    s.setWindowExt(10 * pageWidth, 10 * pageHeight);
                    s.setViewportExt(2 * pageWidth, 2 * pageHeight);
                    documentPass(s, doc, RenderMode::Paper, ox, oy, Settings{});
                },
                "at " + std::to_string(ox) + "," + std::to_string(oy));
    // There is no grid here, so windows over empty paper stay white and only a minimum is asked
    // for.
    EXPECT_GT(inked_, 10);
}

/// Lines of every dashed, wavy and hashed kind, 20,000 units long, across the picture.
Document longLines(float angle) {
    Document doc;
    // Half the length in each direction. The ends lie 10,000 units either side of a point near the
    // picture, so nearly all of each line is outside.
    const float dx = 10000 * std::cos(angle), dy = 10000 * std::sin(angle);
    // Room is made before the slot is written, since the count may have reached the end of the
    // storage. The old count is returned, which is the new atom's index.
    const auto atom = [&](float x, float y) {
        ensureHeadroom(doc);
        doc.atoms[size_t(doc.atomCount)] = {.type = Element::C, .x = x, .y = y};
        return doc.atomCount++;
    };
    // Keeps the lines apart. At angle 0 the bonds lie at y = 80, 97 and 114; the structures carry
    // on from a shift of 51 and go upward from 60 - 51 = 9.
    float shift = 0;
    for (int32_t typeex : {2, 4, 5}) {
        const int32_t a = atom(100 - dx, 80 + shift - dy), b = atom(100 + dx, 80 + shift + dy);
        EXPECT_TRUE(addBond(doc, a, b, 1, typeex, 1.3f, 1.0f, 0, 0, 200));
        shift += 17;
    }
    for (int32_t type : {10, 12, 20, 15, 8}) {
        ensureHeadroom(doc);
        doc.structures[size_t(doc.structureCount++)] = {.type = objectTypeOf(type),
                                                        .x = 90 - dx,
                                                        .y = 60 - shift - dy,
                                                        .x2 = 90 + dx,
                                                        .y2 = 60 - shift + dy};
        shift += 13;
    }
    return doc;
}

TEST_F(DocumentPassPixels, LongLinesDrawTheSamePiecesWhereTheyShow) {
    // From level through steep and upright (1.5708 is a quarter turn) to leaning the other way. A
    // dash or wave pattern must keep its phase from the far end of the line: starting it anew at
    // the picture's edge would shift the visible pieces and the images would differ.
    for (float angle : {0.0f, 0.3f, 0.785f, 1.3f, 1.5708f, 2.5f}) {
        const Document doc = longLines(angle);
        for (const int32_t scale : {1, 3})
            expectSamePixels(
                QSize(200, 160),
                [&](Surface& s) {
                    s.setMapMode(MapMode::Anisotropic);
                    s.setWindowExt(pageWidth, pageHeight);
                    // At scale 3 each page unit is three pixels wide, so the same picture shows a
                    // third as much of the page in each direction.
                    s.setViewportExt(scale * pageWidth, scale * pageHeight);
                    documentPass(s, doc, RenderMode::Screen, 0, 0, Settings{});
                },
                "angle " + std::to_string(angle) + " scale " + std::to_string(scale));
    }
    // Six angles at two scales, and none of the pictures may be empty.
    EXPECT_EQ(inked_, 12);
}

} // namespace
} // namespace kestro
