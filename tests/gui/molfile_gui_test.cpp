// SPDX-License-Identifier: GPL-3.0-or-later
// Molfiles between the editor and other programs: the system clipboard, dropped files and the
// command line.
#include "core/commands.h"
#include "core/model/store.h"
#include "qt/draw_window.h"
#include "qt/main_window.h"
#include "qt/menus.h"
#include "qt/system_clipboard.h"
#include "support/editor_fixture.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <string>

namespace kestro {
namespace {

/// Ethanol as another program writes it: C, C and O, the oxygen highest.
const std::string ethanol =
    "ethanol\n  other\n\n"
    "  3  2  0  0  0  0  0  0  0  0999 V2000\n"
    "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    1.0000    0.5000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "    2.0000    1.0000    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
    "  1  2  1  0\n  2  3  1  0\nM  END\n";

// Adds the system clipboard and file drops to the editor fixture. The clipboard is shared by all
// tests in the process, so it is emptied on both sides of each test; otherwise a Molfile left by
// one test would enable Paste in the next.
class MolfileGuiTest : public test::EditorTest {
  protected:
    void SetUp() override {
        // Cleared before the base class sets up, so that the editor starts with nothing to paste.
        QGuiApplication::clipboard()->clear();
        EditorTest::SetUp();
    }
    void TearDown() override {
        EditorTest::TearDown();
        QGuiApplication::clipboard()->clear();
    }
    bool enabled(int32_t id) const { return w->menus().action(id)->isEnabled(); }
    // Checks that the command is enabled before triggering it, so a greyed command is reported by
    // its number and not as a puzzling result later on.
    void choose(int32_t id) {
        QAction* a = w->menus().action(id);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << id;
        a->trigger();
    }
    int32_t selectedAtoms() const {
        int32_t n = 0;
        // Only the first `atomCount` entries are atoms of the drawing, so the loop goes by the
        // count and not by the size of the container. Each selected atom adds one.
        for (int32_t i = 0; i < doc().atomCount; ++i)
            n += doc().atoms[size_t(i)].selected;
        return n;
    }
    std::string labelOf(int32_t a) const {
        // A negative index means that the atom has no label, and gives an empty string here.
        const int32_t l = doc().atoms[size_t(a)].label;
        return l < 0 ? std::string() : doc().labels[size_t(l)].text;
    }
    // Sends the two events of a real drag, enter and then drop. If the window does not accept the
    // enter event, the drop is never sent.
    void drop(const std::vector<std::string>& paths) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& p : paths)
            urls << QUrl::fromLocalFile(QString::fromStdString(p));
        data.setUrls(urls);
        const QPoint at(300, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &dropped);
    }
};

TEST_F(MolfileGuiTest, PasteOfAMolfileFromAnotherProgramGoesUnderThePointer) {
    EXPECT_FALSE(enabled(cmd::Paste));
    QGuiApplication::clipboard()->setText(QString::fromStdString(ethanol));
    // Lets the clipboard's change notice arrive, so that Paste has been enabled by the time it is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(enabled(cmd::Paste));
    hover({300, 200});
    // `hover` sends a move to the canvas, while this places the real cursor. Both are set to the
    // same spot, since the paste is placed by the pointer.
    QCursor::setPos(canvas()->mapToGlobal(QPoint(300, 200)));
    choose(cmd::Paste);
    ASSERT_EQ(doc().atomCount, 3);
    EXPECT_EQ(doc().bondCount, 2);
    EXPECT_EQ(selectedAtoms(), 3);
    EXPECT_TRUE(w->modified());
    // The left-most atom at the pointer's x, the top-most (the oxygen) at its y.
    EXPECT_EQ(doc().atoms[0].x, 300);
    EXPECT_EQ(doc().atoms[2].y, 200);
    // The first carbon lies 1.0 below the oxygen in the file, and comes out 30 lower on the
    // screen: 200 + 30 = 230. Molfile y grows upwards and screen y downwards, so the direction is
    // turned over.
    EXPECT_EQ(doc().atoms[0].y, 230);
    // The file only says O; with its one single bond it is shown with a hydrogen, as OH.
    EXPECT_EQ(labelOf(2), "OH");
    EXPECT_EQ(doc().title, ""); // the name is the molecule's, not the document's
    EXPECT_TRUE(enabled(cmd::Cut));

    // With the pointer away from the page, the paste goes to its visible top-left corner.
    QCursor::setPos(QPoint(5000, 5000));
    choose(cmd::Paste);
    ASSERT_EQ(doc().atomCount, 6);
    // The second paste is appended as atoms 3 to 5, so atom 3 is its left-most and atom 5 its
    // top-most.
    EXPECT_EQ(doc().atoms[3].x, 15);
    EXPECT_EQ(doc().atoms[5].y, 10);
    // Three, not six: a paste selects the new atoms and deselects the earlier ones.
    EXPECT_EQ(selectedAtoms(), 3);
}

TEST_F(MolfileGuiTest, CopyPutsTheSelectionAsAMolfileAndPasteThenKeepsTheDrawing) {
    pick(Tool::SingleBond);
    click({100, 100});
    ASSERT_EQ(doc().atomCount, 2);
    choose(cmd::SelectAll);
    choose(cmd::Copy);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The copy is offered in several formats at once, so that the receiving program can take the
    // one it knows: Molfile, plain text, metafile and image.
    ASSERT_TRUE(data->hasFormat(QString::fromLatin1(molfileMimeType)));
    const std::string molfile = data->data(QString::fromLatin1(molfileMimeType)).toStdString();
    // The counts line reads two atoms and one bond. Lines end in CR LF here, unlike in the ethanol
    // text above, so both kinds of line end are covered.
    EXPECT_NE(molfile.find("  2  1  0  0  0  0  0  0  0  0999 V2000\r\n"), std::string::npos);
    EXPECT_TRUE(molfile.ends_with("M  END\r\n"));
    EXPECT_EQ(data->text().toStdString(), molfile);
    EXPECT_TRUE(data->hasFormat(QString::fromLatin1(emfMimeType)));
    EXPECT_TRUE(data->hasImage());

    // Our own Molfile on the clipboard: Paste takes the internal copy, 10 right of and below.
    const float x = doc().atoms[0].x, y = doc().atoms[0].y;
    // The offset keeps the copy from hiding the original: an atom at (100, 100) comes back at
    // (110, 110).
    choose(cmd::Paste);
    ASSERT_EQ(doc().atomCount, 4);
    EXPECT_EQ(doc().atoms[2].x, x + 10);
    EXPECT_EQ(doc().atoms[2].y, y + 10);
}

TEST_F(MolfileGuiTest, TextThatIsNoMolfileLeavesPasteToTheInternalClipboard) {
    // The text contains the Molfile end mark but no atoms or counts, so looking for that mark
    // alone would not be enough to recognise a Molfile.
    QGuiApplication::clipboard()->setText(QStringLiteral("M  END of nothing"));
    QCoreApplication::processEvents();
    QCursor::setPos(QPoint(5000, 5000));
    // Calls the command directly and not through the menu action, so it runs whether or not Paste
    // is greyed. With nothing on the internal clipboard either, it must do nothing and show no
    // message.
    w->runCommand(cmd::Paste);
    EXPECT_EQ(doc().atomCount, 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(MolfileGuiTest, ADroppedMolfileOpensAfterTheSaveQuestion) {
    const std::string mol = home.file("dropped.mol"), txt = home.file("notes.txt");
    test::writeFile(mol, ethanol);
    test::writeFile(txt, "notes");
    // A paste is a change the question asks about.
    QGuiApplication::clipboard()->setText(QString::fromStdString(ethanol));
    w->runCommand(cmd::Paste);
    ASSERT_TRUE(w->modified());
    // No throws the pasted atoms away, and the dropped file is opened in their place.
    dialogs.answers = {MessageAnswer::No};
    // The text file comes first in the drop and must be passed over in favour of the Molfile
    // behind it.
    drop({txt, mol});
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "Save current changes?");
    // Three atoms and not six: the dropped file replaces the drawing instead of being added to it.
    ASSERT_EQ(doc().atomCount, 3);
    // An opened file gives the document its name, while a pasted Molfile leaves the title alone.
    EXPECT_EQ(doc().title, "ethanol");
    EXPECT_EQ(w->app().documentPath, mol);
    EXPECT_FALSE(w->modified());
    EXPECT_EQ(w->windowTitle().toStdString(), "Dulvenor Kestrobel - [" + mol + "]");
}

TEST_F(MolfileGuiTest, FilesOfOtherKindsAreNotTaken) {
    const std::string txt = home.file("notes.txt");
    test::writeFile(txt, "notes");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(txt))});
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &enter);
    // Refusing the enter event is enough, as no drop follows a refused drag.
    EXPECT_FALSE(enter.isAccepted());
}

TEST(MolfileCommandLine, AnSdFileOpensEvenOnTheFirstStart) {
    static int argc = 1;
    static char name[] = "molfile_gui_test";
    static char* argv[] = {name, nullptr};
    // Only one QApplication may exist in a process. When the fixture's tests have run before this
    // one, theirs is used; on its own, this test makes one.
    static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
    (void)app;
    test::ScratchDir home;
    qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.path()));
    // A settings file exists, but `1stboot=0` still makes this a first start.
    test::writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=0\r\n");
    const std::string sd = home.file("two.sdf");
    // The SD file holds ethanol twice, each record closed by "$$$$". Both are read into one
    // drawing, which gives 3 + 3 = 6 atoms.
    test::writeFile(sd, ethanol + "$$$$\n" + ethanol + "$$$$\n");
    test::FakeHost dialogs;
    const auto w = MainWindow::create({"\"" + sd + "\"", &dialogs});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->document().atomCount, 6);
    EXPECT_EQ(w->app().documentPath, sd);
    EXPECT_EQ(w->splash(), nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
    qunsetenv("KESTROBEL_HOME");
}

} // namespace
} // namespace kestro
