// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The editor on real widgets, driven by QTest like a user's mouse.
#pragma once

#include "core/canvas/template_store.h"
#include "core/model/store.h"
#include "core/ui/kestrobar_table.h"
#include "qt/draw_window.h"
#include "qt/kestrobar.h"
#include "qt/main_window.h"
#include "qt/splash_window.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QTest>

#include <memory>

namespace kestro::test {

/// The real main window on a new document, with the page at the top-left of the canvas so a
/// canvas point is the document point; tools are picked on the real Kestrobar.
class EditorTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "editor_test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own statics are gone by the time a static would be.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }

    void SetUp() override {
        // What an earlier test copied is not this window's to paste.
        QGuiApplication::clipboard()->clear();
        qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.path()));
        writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=1\r\n");
        w = MainWindow::create({{}, &dialogs});
        ASSERT_TRUE(w);
        // The splash keeps the draw window disabled; a click takes it away, as a user's would.
        if (QWidget* splash = w->splash()) QTest::mouseClick(splash, Qt::LeftButton);
        ASSERT_TRUE(w->drawWindow()->isEnabled());
        w->show();
        // Wide enough to centre the page: a client point is the document point at the top.
        w->resize(1000, 800 + w->height() - w->client()->height());
        ASSERT_NE(w->drawWindow(), nullptr);
        ASSERT_EQ(w->view().scrollX, 0);
        ASSERT_EQ(w->view().scrollY, 0);
    }
    void TearDown() override {
        w.reset();
        QCursor::setPos(QPoint(5000, 5000));
        qunsetenv("KESTROBEL_HOME");
    }

    DrawWindow* canvas() const { return w->drawWindow(); }
    const Document& doc() const { return w->document(); }

    /// Chooses `tool` on the Kestrobar: a click on the button that shows it, else a hold that
    /// opens the button's list and a release over the tool there.
    void pick(Tool tool) {
        Kestrobar* bar = w->kestrobar();
        for (int32_t b = 0; b < buttonCount; ++b) {
            const ButtonGroup& g = buttonGroups()[static_cast<size_t>(b)];
            for (int32_t i = 0; i < g.size; ++i) {
                if (g.tools[static_cast<size_t>(i)] != tool) continue;
                const QPoint button(20 + 22 * b, 10);
                QTest::mouseMove(bar, button);
                if (bar->faceTool(b) == tool) {
                    QTest::mouseClick(bar, Qt::LeftButton, {}, button);
                } else {
                    QTest::mousePress(bar, Qt::LeftButton, {}, button);
                    w->timerTick();
                    const QPoint item =
                        bar->mapFromGlobal(bar->flyout()->mapToGlobal(QPoint(10, 20 + 22 * i)));
                    QTest::mouseMove(bar, item); // leaves the strip
                    QTest::mouseMove(bar, item); // over the list
                    QTest::mouseRelease(bar, Qt::LeftButton, {}, item);
                }
                ASSERT_EQ(w->app().currentTool, tool);
                return;
            }
        }
        FAIL() << "no button offers tool " << toolNumber(tool);
    }

    void hover(QPoint p) { QTest::mouseMove(canvas(), p); }
    void click(QPoint p) {
        hover(p);
        QTest::mouseClick(canvas(), Qt::LeftButton, {}, p);
    }
    void drag(QPoint from, QPoint to) {
        hover(from);
        QTest::mousePress(canvas(), Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas(), to);
        QTest::mouseRelease(canvas(), Qt::LeftButton, {}, to);
    }
    QImage shot() const {
        const QImage image = canvas()->grab(canvas()->clientRect()).toImage();
        return image.convertToFormat(QImage::Format_RGB32);
    }

    int32_t atomAt(float x, float y) const { return lastAtomAt(doc(), {x, y}); }

    ScratchDir home;
    FakeHost dialogs;
    std::unique_ptr<MainWindow> w;
};

} // namespace kestro::test
