// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"
#include "qt/draw_window.h"
#include "qt/main_window.h"
#include "qt/menus.h"
#include "qt/printing.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPrinter>
#include <QProcess>

#include <memory>
#include <optional>
#include <string>

namespace kestro {
namespace {

/// Answers the print dialog with a printer writing `pdf`, and notes whether the draw window
/// could be edited meanwhile.
class PrintingHost : public test::FakeHost {
  public:
    // Left empty, it plays a user who cancels the dialog: startPrintJob() then returns null.
    std::string pdf;
    MainWindow* window = nullptr;
    // Starts as true, so a test expecting false also proves that the print dialog was reached.
    bool drawWindowEnabled = true;

    std::unique_ptr<PrintJob> startPrintJob() override {
        // The base class is called for the count of print dialogs that the tests read; the job it
        // returns is dropped.
        FakeHost::startPrintJob();
        // Noted before the cancel check, so the state is recorded for either answer.
        drawWindowEnabled = window->drawWindow()->isEnabled();
        if (pdf.empty()) return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdf));
        // The paper is set explicitly so that the expected "(A4)" does not depend on the machine's
        // default.
        printer->setPageSize(QPageSize(QPageSize::A4));
        return startPrinting(std::move(printer));
    }
};

/// The standard output of a poppler tool.
std::string run(const char* program, const QStringList& arguments) {
    QProcess p;
    // If the tool is not installed nothing is printed, the result is an empty string, and the
    // searches in it fail.
    p.start(QString::fromLatin1(program), arguments);
    p.waitForFinished();
    return p.readAllStandardOutput().toStdString();
}

class PrintingGuiTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "printing_gui_test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own statics are gone by the time a static would be.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }

    void SetUp() override {
        // Set before start() creates the window, so settings come from the scratch folder and not
        // from the user's own.
        qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.path()));
        // No splash: it would keep the draw window disabled.
        test::writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=1\r\nShowSplash=0\r\n");
    }
    void TearDown() override {
        // The window goes first, while the variable still points at the scratch folder, so
        // anything it touches on closing stays there.
        w.reset();
        qunsetenv("KESTROBEL_HOME");
    }

    void start() {
        w = MainWindow::create({{}, &dialogs});
        ASSERT_TRUE(w);
        // The host needs the window and the window needs the host, so this half of the link can be
        // made only after create() has returned.
        dialogs.window = w.get();
        w->show();
    }
    void openFixture() {
        dialogs.chosenFiles = {test::fixture("every_kind.ksb")};
        w->menus().action(cmd::Open)->trigger();
        // Makes sure a drawing was really opened; otherwise the print tests would run on an empty
        // page.
        ASSERT_GT(w->document().bondCount, 0);
    }

    test::ScratchDir home;
    PrintingHost dialogs;
    // Declared after `dialogs`, so it is destroyed first and the host outlives the window that
    // points to it.
    std::unique_ptr<MainWindow> w;
};

TEST_F(PrintingGuiTest, PrintWritesOnePageWithTheDrawing) {
    start();
    openFixture();
    dialogs.pdf = home.file("printed.pdf");
    w->menus().action(cmd::Print)->trigger();
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_FALSE(dialogs.drawWindowEnabled);
    // The draw window is disabled while the dialog is up and must be usable again afterwards.
    EXPECT_TRUE(w->drawWindow()->isEnabled());

    const std::string info = run("pdfinfo", {QString::fromStdString(dialogs.pdf)});
    // The line break belongs to the search: without it, 10 or 12 pages would match as well.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           MyDoc\n"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    const std::string text =
        run("pdftotext", {QString::fromStdString(dialogs.pdf), QStringLiteral("-")});
    for (const char* word : {"single", "NH2", "H2SO4"})
        EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
}

TEST_F(PrintingGuiTest, CancelledDialogPrintsNothing) {
    start();
    openFixture();
    w->menus().action(cmd::Print)->trigger();
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_TRUE(w->drawWindow()->isEnabled());
    // Cancelling is a normal answer, so no message may be shown for it.
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PrintingGuiTest, MarginsComeFromTheDefaultPrinterAtStartUp) {
    struct Case {
        std::optional<Sheet> printer;
        int32_t x, y;
    };
    for (const Case& c : {Case{Sheet{4960, 7016, 100, 100}, 16, 16}, Case{std::nullopt, 0, 0}}) {
        // Must be set before start(), since the margins are taken when the window is created.
        // Having no default printer gives margins of zero.
        dialogs.defaultPrinter = c.printer;
        start();
        EXPECT_EQ(w->app().printerMargins.x, c.x);
        EXPECT_EQ(w->app().printerMargins.y, c.y);
        // Closes this window so that the next case starts up afresh and reads its own printer.
        w.reset();
    }
}

} // namespace
} // namespace kestro
