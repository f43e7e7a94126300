// SPDX-License-Identifier: GPL-3.0-or-later
// Valence warnings on the real canvas: the red ring, the reason on hover, the setting that turns
// them off, and pictures of the drawing without them.
#include "core/commands.h"
#include "core/model/store.h"
#include "qt/menus.h"
#include "qt/picture_export.h"
#include "qt/settings_dialog.h"
#include "qt/status_bar.h"
#include "support/editor_fixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>
#include <QTimer>

#include <optional>
#include <string>

namespace kestro::test {
namespace {

/// A carbon with five neighbours, one of them a hydroxy oxygen, and an ethane apart.
constexpr const char* pentavalentMolfile =
    "\n  test\n\n  9  7  0  0  0  0  0  0  0  0999 V2000\n"
    "    2.0000   -2.0000    0.0000 C   0  0\n"
    "    3.0000   -2.0000    0.0000 C   0  0\n"
    "    1.0000   -2.0000    0.0000 C   0  0\n"
    "    2.0000   -1.0000    0.0000 C   0  0\n"
    "    2.0000   -3.0000    0.0000 C   0  0\n"
    "    2.7000   -1.3000    0.0000 O   0  0\n"
    "    4.0000   -2.0000    0.0000 C   0  0\n"
    "    6.0000   -2.0000    0.0000 C   0  0\n"
    "    7.0000   -2.0000    0.0000 C   0  0\n"
    "  1  2  1  0\n  1  3  1  0\n  1  4  1  0\n  1  5  1  0\n"
    "  1  6  1  0\n  2  7  1  0\n  8  9  1  0\nM  END\n";

// The mark's colour #e60000 is (230, 0, 0) and passes. An even blend of it with white is about
// (242, 127, 127) and fails on green and blue, so faint edge pixels are not counted.
bool isRed(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100;
}

/// Red pixels within `radius` of p.
int redAround(const QImage& image, QPoint p, int radius = 14) {
    // The area is a square, 29 pixels a side at the default radius of 14. Parts of it beyond the
    // image are skipped by the validity test.
    int n = 0;
    for (int y = p.y() - radius; y <= p.y() + radius; ++y)
        for (int x = p.x() - radius; x <= p.x() + radius; ++x)
            n += image.valid(x, y) && isRed(image.pixel(x, y));
    return n;
}

// A square around the centre with the longer side as its radius covers the whole image, and
// whatever lies outside is skipped.
int redPixels(const QImage& image) {
    return redAround(image, image.rect().center(), std::max(image.width(), image.height()));
}

class ValenceGuiTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        QCursor::setPos(QPoint(5000, 5000)); // the paste goes to the page's top-left
        QGuiApplication::clipboard()->setText(QString::fromLatin1(pentavalentMolfile));
        // Lets the clipboard change be handled before Paste is triggered.
        QCoreApplication::processEvents();
        w->menus().action(cmd::Paste)->trigger();
        // A paste leaves its atoms selected; dropping the selection keeps its marks out of the
        // pictures taken later.
        w->runCommand(cmd::DeselectAll);
        ASSERT_EQ(doc().atomCount, 9);
        for (int32_t a = 0; a < doc().atomCount; ++a) {
            const Atom& atom = doc().atoms[size_t(a)];
            // Document coordinates serve directly as canvas pixels here, which holds at 100 % zoom
            // with no scrolling. A caller that zooms has to convert them.
            const QPoint p(int(atom.x), int(atom.y));
            // Five bonds single out the first atom of the molfile. Index 8 is its ninth atom, an
            // ethane carbon with one bond, as the molfile counts from 1.
            if (degree(doc(), a) == 5) bad = p;
            if (a == 8) good = p;
        }
        // A default QPoint is (0, 0), so this fails if no atom had five neighbours.
        ASSERT_NE(bad, QPoint());
    }
    void TearDown() override {
        EditorTest::TearDown();
        // The clipboard belongs to the application and not to the window, so the molfile would
        // otherwise still be there for the next test.
        QGuiApplication::clipboard()->clear();
    }
    void rest(QPoint p) {
        hover(p);
        // The second position differs from the first by a pixel, so there is a real movement even
        // if the pointer was already at p.
        hover(p + QPoint(1, 0));
    }
    QString status() const { return w->status()->text(statusMessagePart); }
    /// Sets the check box on the Settings dialog's first page and confirms.
    void chooseValenceWarnings(bool on) {
        // Queued before the menu action is triggered, since the modal dialog blocks there and its
        // event loop runs the callback. The click on ok ends the dialog and so lets the trigger
        // return.
        QTimer::singleShot(0, [on] {
            auto* d = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* box = d->findChild<QCheckBox*>(QStringLiteral("ValenceWarnings"));
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isVisible());
            box->setChecked(on);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        });
        w->menus().action(cmd::Settings)->trigger();
    }

    // Canvas pixels at 100 % zoom of the atom with too many bonds and of an ordinary one, set by
    // SetUp.
    QPoint bad, good;
};

TEST_F(ValenceGuiTest, TheImpossibleAtomIsRingedInRedAtEveryZoom) {
    const QImage image = shot();
    EXPECT_GT(redAround(image, bad), 40);
    EXPECT_EQ(redAround(image, good), 0);
    // Equal counts mean that no red lies anywhere outside the square around the bad atom.
    EXPECT_EQ(redPixels(image), redAround(image, bad));
    w->runCommand(cmd::FitDrawing);
    const double scale = w->view().zoom / 100.0;
    // Above 200 %, a ring that grew with the zoom would more than double and spill out of the
    // 14-pixel square, so the comparison at the end would fail.
    ASSERT_GT(scale, 2);
    // Scaling comes before the scroll offset, which is in screen pixels: x = 120 at 300 % with a
    // scroll of 50 shows at 310.
    const QPoint zoomed(int(bad.x() * scale) - w->view().scrollX,
                        int(bad.y() * scale) - w->view().scrollY);
    const QImage big = shot();
    // The ring keeps its size on the screen.
    EXPECT_GT(redAround(big, zoomed), 40);
    EXPECT_EQ(redPixels(big), redAround(big, zoomed));
}

TEST_F(ValenceGuiTest, HoverGivesTheReasonInTheStatusBar) {
    rest(bad);
    EXPECT_EQ(status(), QStringLiteral("Carbon with 5 bonds: at most 4"));
    rest(good);
    EXPECT_EQ(status(), QStringLiteral("Carbon"));
    w->menus().action(cmd::Russian)->trigger();
    // The pointer comes back from the good atom, so the message is built anew in the language just
    // chosen.
    rest(bad);
    EXPECT_EQ(status(), QStringLiteral("Углерод с 5 связями: не более 4"));
}

TEST_F(ValenceGuiTest, TheSettingTurnsThemOffAndIsKept) {
    chooseValenceWarnings(false);
    EXPECT_FALSE(w->settings().valenceWarnings);
    EXPECT_EQ(redPixels(shot()), 0);
    rest(bad);
    EXPECT_EQ(status(), QStringLiteral("Carbon"));
    // The file is read after the window is closed, when the settings have been written.
    w->close();
    EXPECT_NE(readFile(home.file("kestro.ini")).find("ValenceWarnings=0"), std::string::npos);

    // The new window starts from the saved settings, so its value shows that the choice was read
    // back as well as written.
    w = MainWindow::create({{}, &dialogs});
    ASSERT_TRUE(w);
    w->show();
    EXPECT_FALSE(w->settings().valenceWarnings);
    chooseValenceWarnings(true);
    EXPECT_TRUE(w->settings().valenceWarnings);
}

TEST_F(ValenceGuiTest, PicturesOfTheDrawingShowNoMark) {
    // Establishes that the screen does show the mark, without which its absence from the pictures
    // would mean nothing.
    ASSERT_GT(redPixels(shot()), 0);
    const std::optional<std::string> png = pngPicture(doc(), w->settings(), 1);
    ASSERT_TRUE(png);
    const QImage picture = QImage::fromData(QByteArray::fromStdString(*png));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(redPixels(picture.convertToFormat(QImage::Format_RGB32)), 0);
    const std::string text = svgPicture(doc(), w->settings());
    // A path must be present, so that the missing colour below cannot be explained by an empty
    // picture.
    EXPECT_NE(text.find("<path"), std::string::npos);
    EXPECT_EQ(text.find("#e60000"), std::string::npos);
}

} // namespace
} // namespace kestro::test
