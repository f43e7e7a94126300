// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/lifecycle.h"
#include "core/commands.h"
#include "qt/main_window.h"
#include "qt/menus.h"
#include "qt/qt_host.h"
#include "qt/splash_window.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>

namespace kestro {
namespace {

// Each test writes a settings file into a scratch folder, starts a whole main window from it and
// reads the texts it shows. The fake host records file dialogs instead of opening them; a null
// host brings up Qt's real ones.
class LanguageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "language_gui_test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own statics are gone by the time a static would be.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }
    // Has to be set before start(), as it leads the program to the scratch folder that holds
    // kestro.ini.
    void SetUp() override { qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.path())); }
    void TearDown() override {
        // The window goes first, while the variable, the folder and the fake host it was given
        // still exist.
        w.reset();
        qunsetenv("KESTROBEL_HOME");
    }

    /// A run after one that left the language `lang`; `dialogs` null shows Qt's own dialogs.
    void start(const char* lang, Host* dialogs) {
        test::writeFile(home.file("kestro.ini"),
                        std::string("[Options]\r\n1stboot=1\r\nlang=") + lang + "\r\n");
        // When start() is called again in one test, the new window is created before the
        // assignment destroys the old one.
        w = MainWindow::create({{}, dialogs});
        ASSERT_TRUE(w);
        w->show();
    }
    std::vector<std::string> menuTitles() const {
        std::vector<std::string> titles;
        for (QAction* a : w->menuBar()->actions())
            titles.push_back(a->text().toStdString());
        return titles;
    }
    /// The text of the Cancel button of the modal dialog that `command` opens; the dialog is
    /// cancelled.
    std::string cancelTextOf(int32_t command) {
        std::string text;
        // Queued before the command is triggered, because trigger() blocks while the dialog is up.
        // By the time it returns the lambda has run, so capturing `text` by reference is fine.
        // Without a Cancel button the result is an empty string.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            for (auto* box : dialog->findChildren<QDialogButtonBox*>())
                if (QPushButton* cancel = box->button(QDialogButtonBox::Cancel))
                    text = cancel->text().toStdString();
            dialog->close();
        });
        w->menus().action(command)->trigger();
        return text;
    }

    test::ScratchDir home;
    test::FakeHost dialogs;
    std::unique_ptr<MainWindow> w;
};

TEST_F(LanguageTest, TheSavedLanguageIsUsedAtStart) {
    start("1", &dialogs);
    EXPECT_EQ(w->app().language, Russian);
    EXPECT_EQ(menuTitles(), (std::vector<std::string>{"&Файл", "&Правка", "&Вид", "&Настройки",
                                                      "&Цвет", "&Справка"}));
    EXPECT_TRUE(w->menus().action(cmd::Russian)->isChecked());
    ASSERT_NE(w->splash(), nullptr);
    EXPECT_EQ(w->splash()->findChild<QLabel*>(QStringLiteral("version"))->text(), "2.6");
    // Messages too: the save question of a later Open.
    w->runCommand(cmd::SelectAll);
    // The fake host keeps the request, so the dialog's title can be checked without anything
    // appearing on screen.
    w->menus().action(cmd::Open)->trigger();
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.fileDialogs[0].title, "Выберите файл для чтения");
}

// Only "1" selects Russian. A number out of range and a value that is no number both fall back to
// English.
TEST_F(LanguageTest, AnythingButOneStartsInEnglish) {
    for (const char* lang : {"0", "2", "x"}) {
        start(lang, &dialogs);
        EXPECT_EQ(w->app().language, English) << lang;
        EXPECT_EQ(menuTitles().front(), "&File") << lang;
    }
}

// Changing the language in the running program has to reach Qt's own buttons as well, and
// switching back to Russian shows that the change works in both directions. The colour and file
// dialogs are both tried.
TEST_F(LanguageTest, QtsOwnDialogsFollowTheInterfaceLanguage) {
    start("1", nullptr);
    EXPECT_EQ(cancelTextOf(cmd::OtherColor), "Отмена");
    EXPECT_EQ(cancelTextOf(cmd::Open), "Отмена");
    w->menus().action(cmd::English)->trigger();
    EXPECT_EQ(cancelTextOf(cmd::OtherColor), "Cancel");
    EXPECT_EQ(cancelTextOf(cmd::Open), "Cancel");
    w->menus().action(cmd::Russian)->trigger();
    EXPECT_EQ(cancelTextOf(cmd::OtherColor), "Отмена");
}

TEST_F(LanguageTest, FileDialogsStartInTheFolderTheyAreGiven) {
    start("0", &dialogs);
    // Separate from `home`, so a dialog that opened in some default place could not pass by
    // chance.
    test::ScratchDir folder;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->directory().absolutePath();
        box->reject();
    });
    FileDialog dialog = openDialog(English, true);
    dialog.folder = folder.path().string();
    // Calls the real dialog directly, bypassing the fake host. The lambda rejects it, hence the
    // false result, after noting the folder it opened in.
    EXPECT_FALSE(showFileDialog(w.get(), dialog, FileDialogMode::Open));
    EXPECT_EQ(shown.toStdString(), folder.path().string());
}

} // namespace
} // namespace kestro
