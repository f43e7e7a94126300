// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/settings_dialog.h"

#include "core/app/settings.h"
#include "core/commands.h"
#include "core/ui/settings_form.h"
#include "qt/draw_window.h"
#include "qt/main_window.h"
#include "qt/menus.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

namespace kestro {
namespace {

// Drives the settings dialog through its child widgets, which are found by object name, and checks
// what reaches the caller's Settings. The dialog is given the settings and the page number by
// reference and writes to both: a page stores its values when it is left or the dialog is closed,
// by Cancel as well as by OK, and a tab click updates the page number. The last test opens the
// dialog from the main window's menu instead of building it directly.
class SettingsDialogTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // QApplication keeps references to argc and argv for as long as it lives, so they are
        // static and not locals of this function.
        static int argc = 1;
        static char name[] = "settings_dialog_test";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own statics are gone by the time a static would be.
        static QApplication* app = new QApplication(argc, argv);
        (void)app;
    }

    // Searches the whole tree below the dialog, so widgets inside a page are found too. A missing
    // name is recorded as a failure, but the test goes on and gets null.
    template <typename W> static W* control(const QDialog& d, const char* name) {
        W* w = d.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // The tabs are clicked by position on the dialog itself. Page numbers count from 1, so page 2
    // takes x[1] and clicks at x 120.
    static void clickTab(SettingsDialog& d, int32_t page) {
        const int x[] = {40, 120, 220};
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(x[page - 1], 18));
    }
};

TEST_F(SettingsDialogTest, GeneralPageShowsAndStoresEverySwitch) {
    // Starting once from off and once from on makes every switch change in both directions, so a
    // box stuck in one state cannot pass.
    for (const bool on : {false, true}) {
        Settings settings;
        for (const SettingsSwitch& s : generalSwitches)
            settings.*s.value = on;
        int32_t page = generalPage;
        SettingsDialog d(English, settings, page);
        for (const SettingsSwitch& s : generalSwitches) {
            auto* box = control<QCheckBox>(d, std::string(s.key).c_str());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->isChecked(), on) << s.key;
            EXPECT_EQ(box->text().toStdString(), s.caption.en);
            EXPECT_EQ(box->isEnabled(), s.key != "PageEdges" && s.key != "ShowCH3Terminal");
            // setChecked works on a disabled box too, so the two greyed switches are also expected
            // to come back flipped.
            box->setChecked(!on);
        }
        QTest::mouseClick(control<QPushButton>(d, "ok"), Qt::LeftButton);
        for (const SettingsSwitch& s : generalSwitches)
            EXPECT_EQ(settings.*s.value, !on) << s.key;
    }
}

TEST_F(SettingsDialogTest, DrawingPageShowsTheSettingsAndOkWritesThemBack) {
    Settings settings;
    settings.length = 25.f;
    settings.width = 1.25f;
    settings.font = 7;
    settings.charset = 1;
    settings.fontItem = 3;
    settings.fontBold = true;
    settings.style = false;
    settings.fontTransparent = false;
    int32_t page = drawingPage;
    SettingsDialog d(English, settings, page);
    EXPECT_EQ(control<QLineEdit>(d, "Length")->text(), "25.0");
    // One decimal is shown, and 1.25 lies exactly halfway between 1.2 and 1.3. The lower value is
    // the expected one.
    EXPECT_EQ(control<QLineEdit>(d, "Width")->text(), "1.2");
    EXPECT_EQ(control<QScrollBar>(d, "Font")->value(), 7);
    EXPECT_EQ(control<QScrollBar>(d, "Charset")->value(), 1);
    EXPECT_EQ(control<QScrollBar>(d, "FontItem")->value(), 3);
    EXPECT_TRUE(control<QCheckBox>(d, "FontBold")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(d, "FontInterlaced")->isChecked());
    // The two radio buttons stand for one flag: false selects textStyle, and choosing formulaStyle
    // below stores true.
    EXPECT_TRUE(control<QRadioButton>(d, "textStyle")->isChecked());
    EXPECT_TRUE(control<QPushButton>(d, "backgroundColor")->isEnabled());

    control<QLineEdit>(d, "Length")->setText("30");
    // Text that is not a number is accepted by the field and stored as 0, as the width check after
    // OK shows.
    control<QLineEdit>(d, "Width")->setText("abc");
    control<QScrollBar>(d, "Font")->setValue(51);
    control<QScrollBar>(d, "FontItem")->setValue(99); // past the end: the last size
    control<QCheckBox>(d, "FontStricked")->setChecked(true);
    control<QRadioButton>(d, "formulaStyle")->setChecked(true);
    control<QCheckBox>(d, "FontTransparent")->setChecked(true);
    // The background colour has no use while the font is transparent, so ticking the box greys its
    // button without waiting for OK.
    EXPECT_FALSE(control<QPushButton>(d, "backgroundColor")->isEnabled());
    EXPECT_TRUE(settings.fontTransparent); // at once
    QTest::mouseClick(control<QPushButton>(d, "ok"), Qt::LeftButton);

    EXPECT_FLOAT_EQ(settings.length, 30.f);
    EXPECT_FLOAT_EQ(settings.width, 0.f);
    EXPECT_EQ(settings.font, 51);
    EXPECT_EQ(settings.fontItem, 16);
    EXPECT_TRUE(settings.fontStricked);
    EXPECT_TRUE(settings.style);
    // Built from the settings just stored, so this also shows that the typed "30" is displayed
    // again in the one-decimal form.
    SettingsDialog again(English, settings, page);
    EXPECT_EQ(control<QLineEdit>(again, "Length")->text(), "30.0");
}

TEST_F(SettingsDialogTest, TabsSwitchPagesAndTheLastOneIsKept) {
    Settings settings;
    int32_t page = generalPage;
    {
        // The inner scope destroys this dialog before a second one is built from the same settings
        // and page number.
        SettingsDialog d(English, settings, page);
        d.show();
        control<QCheckBox>(d, "DrawGrid")->setChecked(true);
        clickTab(d, drawingPage);
        EXPECT_EQ(page, drawingPage);
        EXPECT_TRUE(settings.drawGrid); // stored when its page closed
        EXPECT_NE(d.findChild<QLineEdit*>("Length"), nullptr);
        // Same height as the tabs but to the right of the last one, so the page must not change.
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(300, 18)); // beside the tabs
        EXPECT_EQ(page, drawingPage);
        control<QLineEdit>(d, "Length")->setText("40");
        QTest::mouseClick(control<QPushButton>(d, "cancel"), Qt::LeftButton);
    }
    EXPECT_FLOAT_EQ(settings.length, 40.f); // Cancel stores too
    SettingsDialog d(English, settings, page);
    // No tab was clicked in this second dialog. It opens on the drawing page because the page
    // variable still holds the value from the first one.
    EXPECT_NE(d.findChild<QLineEdit*>("Length"), nullptr);
    clickTab(d, newsPage);
    EXPECT_EQ(page, newsPage);
}

TEST_F(SettingsDialogTest, WhatIsNewListsTheChangesInEnglishOnly) {
    // The Russian text keeps the heading and the blank line after it but lists no changes.
    const struct {
        int32_t language;
        const char* text;
    } cases[] = {
        {English, "Kestrobel 2.6:\n\n* Drawing engine updated\n* Kestrobar redesign\n"},
        {Russian, "Kestrobel 2.6:\n\n"},
    };
    for (const auto& c : cases) {
        Settings settings;
        int32_t page = newsPage;
        SettingsDialog d(c.language, settings, page);
        EXPECT_EQ(control<QPlainTextEdit>(d, "news")->toPlainText().toStdString(), c.text);
    }
}

TEST_F(SettingsDialogTest, RussianCaptions) {
    Settings settings;
    int32_t page = drawingPage;
    SettingsDialog d(Russian, settings, page);
    EXPECT_EQ(d.windowTitle(), "Установки");
    EXPECT_EQ(control<QPushButton>(d, "cancel")->text(), "Отмена");
    EXPECT_EQ(control<QPushButton>(d, "drawColor")->text(), "Основной цвет >>");
    EXPECT_EQ(control<QRadioButton>(d, "formulaStyle")->text(), "Стиль формула");
    // The general page is built by this click, so it shows that later pages take the dialog's
    // language as the first one does.
    clickTab(d, generalPage);
    EXPECT_EQ(control<QCheckBox>(d, "ShowRuler")->text(), "Отобразить линейку");
}

TEST_F(SettingsDialogTest, RecoveryIntervalIsUnderEveryPageAndStoredAtTheEnd) {
    // The cases cover a nonzero start going to 5 and a start at 0, which stands for no recovery
    // copies, going to 120.
    const struct {
        int32_t language, stored, typed;
        const char *caption, *zero;
    } cases[] = {{English, 60, 5, "Recovery copy every (s):", "off"},
                 {Russian, 0, 120, "Копия для восстановления (с):", "нет"}};
    for (const auto& c : cases) {
        Settings settings;
        settings.autosaveSeconds = c.stored;
        int32_t page = generalPage;
        SettingsDialog d(c.language, settings, page);
        auto* spin = control<QSpinBox>(d, "AutosaveSeconds");
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->value(), c.stored);
        bool captioned = false;
        // Only the dialog's direct children are searched: a label inside a page would vanish with
        // that page.
        for (const QLabel* label : d.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            captioned = captioned || label->text().toStdString() == c.caption;
        EXPECT_TRUE(captioned) << c.caption;
        clickTab(d, drawingPage);
        // Comparing the pointer, not just the name, proves that the box survived the tab change
        // and was not built anew.
        EXPECT_EQ(d.findChild<QSpinBox*>(QStringLiteral("AutosaveSeconds")), spin)
            << "not on a page, which goes with its tab";
        spin->setValue(0);
        EXPECT_EQ(spin->text().toStdString(), c.zero);
        spin->setValue(c.typed);
        QTest::mouseClick(control<QPushButton>(d, "cancel"), Qt::LeftButton);
        EXPECT_EQ(settings.autosaveSeconds, c.typed) << "stored by Cancel as by OK";
    }
}

TEST_F(SettingsDialogTest, OptionsSettingsEditsTheWindowsSettings) {
    test::ScratchDir home;
    // Set before the window is created, so that it reads the kestro.ini written below and not the
    // user's own.
    qputenv("KESTROBEL_HOME", QByteArray::fromStdString(home.path()));
    // No splash: it would keep the draw window disabled.
    test::writeFile(home.file("kestro.ini"), "[Options]\r\n1stboot=1\r\nShowSplash=0\r\n");
    test::FakeHost dialogs;
    auto w = MainWindow::create({{}, &dialogs});
    ASSERT_TRUE(w);
    ASSERT_NE(w->drawWindow(), nullptr);
    ASSERT_FALSE(w->settings().drawGrid);
    // Starts as true so that the check below fails if the timer callback never gets as far as
    // reading the real state.
    bool drawWindowEnabled = true;
    // The menu action does not return until the dialog is closed. The callback is queued first and
    // runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        drawWindowEnabled = w->drawWindow()->isEnabled();
        control<QCheckBox>(*d, "DrawGrid")->setChecked(true);
        QTest::mouseClick(control<QPushButton>(*d, "ok"), Qt::LeftButton);
    });
    w->menus().action(cmd::Settings)->trigger();
    EXPECT_FALSE(drawWindowEnabled);
    EXPECT_TRUE(w->drawWindow()->isEnabled());
    EXPECT_TRUE(w->settings().drawGrid);
    EXPECT_EQ(w->app().settingsPage, generalPage);
    // The window goes before the variable is cleared, so anything it writes while closing still
    // lands in the scratch folder.
    w.reset();
    qunsetenv("KESTROBEL_HOME");
}

} // namespace
} // namespace kestro
