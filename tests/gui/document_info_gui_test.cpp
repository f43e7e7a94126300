// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/about_dialog.h"
#include "qt/close_button.h"
#include "qt/main_window.h"
#include "qt/properties_dialog.h"
#include "qt/splash_window.h"
#include "qt/statistics_dialog.h"

#include "core/app/frame_layout.h"
#include "core/commands.h"
#include "core/model/store.h"
#include "core/ui/document_info.h"
#include "qt/draw_window.h"
#include "qt/status_bar.h"
#include "qt/toolbar.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

namespace kestro {
namespace {

// Runs the dialogs, the splash window and the close button against a scratch home directory.
// Commands that open a modal dialog go through whileOpen(), which queues the work to be done on
// the dialog before opening it.
class DocumentInfoGuiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // QApplication holds on to argc and argv for its whole life, so neither may live on the
        // stack.
        static int argc = 1;
        static char name[] = "document_info_gui_test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own statics are gone by the time a static would be.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }

    // Points the program at this test's own directory, so that settings are read from the file
    // start() writes and not from the user's.
    void SetUp() override { qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.path())); }
    void TearDown() override { qunsetenv("KESTROBEL_HOME"); }

    // The settings file must be in place before the window is created. The options are appended to
    // the [Options] section as they are, so each needs its own line end. A second call in the same
    // test overwrites the file.
    std::unique_ptr<MainWindow> start(const std::string& options = {},
                                      const std::string& commandLine = {}) {
        test::writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=1\r\n" + options);
        return MainWindow::create({commandLine, &dialogs});
    }

    /// Runs `drive` on the modal dialog the command opens, once it is up.
    static void whileOpen(const std::function<void()>& open,
                          const std::function<void(QWidget&)>& drive) {
        // open() blocks in the dialog's event loop, so the timer is set first and fires once that
        // loop runs. drive has to close the dialog, or open() never returns. The assertion leaves
        // only the lambda.
        QTimer::singleShot(0, [drive] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            drive(*dialog);
        });
        open();
    }
    // Finds a widget by its object name, which the dialogs therefore have to keep. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value; the message gives the name
    // that was not found.
    template <class W> static W* child(const QWidget& dialog, const char* name) {
        W* w = dialog.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static std::string text(const QWidget& d, const char* name) {
        return child<QLabel>(d, name)->text().toStdString();
    }
    static std::string lines(const QWidget& d, const char* name) {
        return child<QPlainTextEdit>(d, name)->toPlainText().toStdString();
    }
    // Sends a real mouse press and release, so the button's own click handling is tested too.
    static void click(const QWidget& d, const char* name) {
        QTest::mouseClick(child<QPushButton>(d, name), Qt::LeftButton);
    }

    test::ScratchDir home;
    // The window gets a pointer to this, so it has to outlive the window. It does, as windows are
    // locals of the test bodies and the fixture is destroyed after them.
    test::FakeHost dialogs;
};

TEST_F(DocumentInfoGuiTest, PropertiesOfANewDocumentShowThisProgramsVersions) {
    const auto w = start();
    // Both languages run in one window, so the dialog must pick up the language each time it
    // opens. The path and version values stay the same in both.
    for (const int32_t language : {English, Russian}) {
        w->runCommand(language == English ? cmd::English : cmd::Russian);
        whileOpen([&] { w->runCommand(cmd::Properties); },
                  [&](QWidget& d) {
                      EXPECT_EQ(d.windowTitle().toStdString(),
                                language == English ? "Properties" : "Параметры документа");
                      EXPECT_EQ(text(d, "path"), "Untitled");
                      EXPECT_EQ(text(d, "creator"), "Kestrobel 2.6");
                      EXPECT_EQ(text(d, "version"), "2.1");
                      const std::string counts = lines(d, "statistics");
                      EXPECT_NE(
                          counts.find(language == English ? "Atoms:\t\t\t0\n" : "Атомов:\t\t\t0\n"),
                          std::string::npos)
                          << counts;
                      click(d, "cancel");
                  });
    }
}

TEST_F(DocumentInfoGuiTest, PropertiesOfALoadedDocumentShowItsRootTag) {
    const std::string path = test::fixture("version20.ksb");
    const auto w = start({}, "\"" + path + "\"");
    whileOpen([&] { w->runCommand(cmd::Properties); },
              [&](QWidget& d) {
                  EXPECT_EQ(text(d, "path"), path);
                  // These come from the loaded file: a new document would show 2.6 and 2.1
                  // instead.
                  EXPECT_EQ(text(d, "creator"), "Kestrobel 2.0");
                  EXPECT_EQ(text(d, "version"), "2.0");
                  click(d, "cancel");
              });
}

TEST_F(DocumentInfoGuiTest, PropertiesOkStoresTypedTitleCutAndLeavesTheRest) {
    const auto w = start();
    // Two limits apply: of 90 typed letters the field accepts maxTypedInfo, and the document ends
    // up with 62.
    const std::string typed(90, 't');
    whileOpen([&] { w->runCommand(cmd::Properties); },
              [&](QWidget& d) {
                  auto* title = child<QLineEdit>(d, "title");
                  QTest::keyClicks(title, QString::fromStdString(typed));
                  EXPECT_EQ(title->text().size(), maxTypedInfo);
                  click(d, "ok");
              });
    EXPECT_EQ(w->document().title, std::string(62, 't'));
    EXPECT_EQ(w->document().author, "");
    EXPECT_TRUE(w->modified()); // the title is a change to the document

    // The same typing followed by Cancel must leave the author empty, which shows that only OK
    // writes to the document.
    whileOpen([&] { w->runCommand(cmd::Properties); },
              [&](QWidget& d) {
                  QTest::keyClicks(child<QLineEdit>(d, "author"), "someone");
                  click(d, "cancel");
              });
    EXPECT_EQ(w->document().author, "");
}

TEST_F(DocumentInfoGuiTest, UntouchedFieldsKeepTheirBytes) {
    Document doc;
    const std::string long95(95, 'a');
    // Longer than the 62 characters that typing can store, so writing the field back from the
    // dialog would cut it.
    setInfoText(doc.title, long95);
    // These bytes would not survive decoding as UTF-8 and encoding again, so an unedited field has
    // to keep its original bytes.
    setInfoText(doc.author, "\xe9t\xe9"); // not UTF-8
    PropertiesDialog dialog(English, doc, AppState{});
    // Called directly, with the dialog never shown and nothing typed.
    dialog.store(doc);
    EXPECT_EQ(doc.title, long95);
    EXPECT_EQ(doc.author, "\xe9t\xe9");
}

TEST_F(DocumentInfoGuiTest, StatisticsCalculateServesOnceAndNeedsAtoms) {
    Document doc;
    struct Row {
        int32_t atoms;
        bool calculate;
    };
    for (const Row& r : {Row{0, false}, Row{6, true}}) {
        // Only the counts are set. Six atoms with six bonds must be reported as one cycle, and an
        // empty document as none, with nothing to calculate.
        doc.atomCount = doc.bondCount = r.atoms;
        StatisticsDialog d(English, doc, "Untitled");
        EXPECT_EQ(d.windowTitle().toStdString(), "Qantum Structure Activity Relationship");
        EXPECT_EQ(text(d, "path"), "Untitled");
        EXPECT_EQ(child<QPushButton>(d, "calculate")->isEnabled(), r.calculate);
        EXPECT_NE(lines(d, "statistics").find("Cycles:\t\t" + std::to_string(r.atoms ? 1 : 0)),
                  std::string::npos);
    }
    // The document still has the six atoms of the last row, so the button starts enabled and the
    // click has an effect.
    StatisticsDialog d(Russian, doc, "Untitled");
    EXPECT_EQ(d.windowTitle().toStdString(), "QSAR 2D топологические индексы");
    EXPECT_EQ(child<QPushButton>(d, "cancel")->text().toStdString(), "Отмена");
    d.show();
    click(d, "calculate");
    // One calculation uses the button up, while both ways of closing the dialog stay open.
    EXPECT_FALSE(child<QPushButton>(d, "calculate")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(d, "ok")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(d, "cancel")->isEnabled());
}

TEST_F(DocumentInfoGuiTest, StatisticsAndAboutOpenFromTheirCommands) {
    const auto w = start();
    whileOpen([&] { w->runCommand(cmd::Statistics); },
              [&](QWidget& d) {
                  // The type is checked instead of the title, which depends on the language.
                  EXPECT_NE(qobject_cast<StatisticsDialog*>(&d), nullptr);
                  click(d, "ok");
              });
    whileOpen([&] { w->runCommand(cmd::About); },
              [&](QWidget& d) {
                  EXPECT_EQ(d.windowTitle().toStdString(), "About Dulvenor Kestrobel");
                  EXPECT_EQ(text(d, "product"), "Dulvenor Kestrobel 2.6");
                  EXPECT_TRUE(child<QLabel>(d, "product")->font().bold());
                  click(d, "ok");
              });
}

TEST_F(DocumentInfoGuiTest, SplashClosesAtTheFifthTick) {
    const auto w = start();
    ASSERT_NE(w->splash(), nullptr);
    EXPECT_EQ(w->splash()->findChild<QLabel*>("version")->text().toStdString(), "Version 2.6");
    // The ticks are called by hand, so the test does not wait for a timer. The splash must survive
    // four of them.
    for (int tick = 1; tick < 5; ++tick) {
        w->timerTick();
        ASSERT_NE(w->splash(), nullptr) << tick;
    }
    w->timerTick();
    // Deletion is deferred to the event loop, and none is running here, so the pending delete is
    // delivered by hand before looking for the splash.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->splash(), nullptr);
    EXPECT_EQ(w->view().overlayMode, Overlay::Suppressed);
}

TEST_F(DocumentInfoGuiTest, SplashClosesOnAClick) {
    const auto w = start();
    ASSERT_NE(w->splash(), nullptr);
    QTest::mouseClick(w->splash(), Qt::LeftButton, {}, QPoint(200, 100));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->splash(), nullptr);
}

TEST_F(DocumentInfoGuiTest, NoSplashWithADocumentOrWhenSwitchedOff) {
    // The window is a temporary and is gone after this line; only the pointer it returned is
    // compared with null.
    EXPECT_EQ(start("ShowSplash=0\r\n")->splash(), nullptr);
    EXPECT_EQ(start({}, test::fixture("version20.ksb"))->splash(), nullptr);
    // Built alone, without a main window, to check that the Russian splash shows the bare number
    // where the English one puts a word before it.
    SplashWindow russian(Russian, nullptr);
    EXPECT_EQ(russian.findChild<QLabel*>("version")->text().toStdString(), "2.6");
}

TEST_F(DocumentInfoGuiTest, CloseButtonSitsAtTheMenuBarsEndAndClosesTheDocument) {
    const auto w = start();
    w->show();
    CloseButton* button = w->closeButton();
    ASSERT_NE(button, nullptr);
    // The toolbar's top in window coordinates is the lower edge of the menu bar area, from which
    // the button's place is measured.
    const int toolbarTop = w->toolbar()->mapTo(w.get(), QPoint(0, 0)).y();
    // A 14 pixel square starting 22 from the right leaves 8 pixels beside it, and starting 16
    // above the toolbar leaves 2 below it.
    EXPECT_EQ(button->geometry(), QRect(w->width() - 22, toolbarTop - 16, 14, 14));
    w->resize(w->width() - 100, w->height());
    // The distance to the right edge must hold after the window narrows, so the button is moved on
    // every such resize.
    EXPECT_EQ(button->x(), w->width() - 22);

    QTest::mouseMove(button, QPoint(5, 5));
    EXPECT_TRUE(button->hovered());
    EXPECT_EQ(w->status()->text(statusMessagePart).toStdString(), "Close document");
    // This point is outside the 14 pixel square, so both the highlight and the hint in the status
    // bar have to go.
    QTest::mouseMove(button, QPoint(-40, 30));
    EXPECT_FALSE(button->hovered());
    EXPECT_EQ(w->status()->text(statusMessagePart).toStdString(), "");

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    // The first call delivers what the click posted. The second names deferred deletes, which the
    // first leaves waiting when no event loop runs.
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->drawWindow(), nullptr);
    EXPECT_EQ(w->closeButton(), nullptr);
    // The document was unchanged, so closing it asks nothing.
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
} // namespace kestro
