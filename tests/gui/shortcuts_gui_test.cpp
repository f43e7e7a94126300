// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"
#include "core/ui/settings_form.h"
#include "qt/menus.h"
#include "qt/settings_dialog.h"
#include "support/editor_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace kestro::test {
namespace {

// Sends real key sequences to the draw window and counts which menu actions they trigger. The
// parameterised test checks one key per run against a table, and the others cover the key shown in
// the menu and the StandardKeys setting, which moves Ctrl+X from Exit to Cut. Shortcuts reach the
// menus only while the main window is active, so SetUp activates it, and this must be repeated
// after a dialog has taken the focus.
class ShortcutsTest : public EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        activate();
    }
    /// The main window active with the draw window in focus, as after a click into it.
    void activate() {
        QApplication::setActiveWindow(w.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        canvas()->setFocus();
    }
    /// A bond drawn and everything selected, so that Cut and Copy have work.
    void drawAndSelect() {
        pick(Tool::SingleBond);
        click({100, 100});
        w->runCommand(cmd::SelectAll);
        ASSERT_TRUE(w->commands().greyed.empty() || !w->commands().greyed.contains(cmd::Cut));
    }
    /// Presses the keys in the draw window; returns how often each command ran.
    std::map<int32_t, int> press(const QKeySequence& keys) {
        // A QSignalSpy can be neither copied nor moved, so the map holds pointers. The spies must
        // be in place before the keys are sent.
        std::map<int32_t, std::unique_ptr<QSignalSpy>> spies;
        for (int32_t id : watched)
            spies[id] = std::make_unique<QSignalSpy>(w->menus().action(id), &QAction::triggered);
        QTest::keySequence(canvas(), keys);
        std::map<int32_t, int> ran;
        // Commands that did not run are left out, so comparing the result with a map of one entry
        // also proves that no other watched command ran.
        for (auto& [id, spy] : spies)
            if (spy->count() > 0) ran[id] = int(spy->count());
        return ran;
    }
    /// Ticks the Ctrl+X box on the Settings dialog's first page and confirms.
    void chooseStandardKeys(bool on) {
        // Queued before the action is triggered, because that call returns only after the dialog
        // has closed.
        QTimer::singleShot(0, [on] {
            auto* d = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            auto* box = d->findChild<QCheckBox*>(QStringLiteral("StandardKeys"));
            ASSERT_NE(box, nullptr);
            box->setChecked(on);
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
        });
        w->menus().action(cmd::Settings)->trigger();
    }

    // A command missing from this list can run without being noticed, so a command that gets a
    // shortcut belongs here as well.
    const std::vector<int32_t> watched = {
        cmd::New, cmd::Open, cmd::Save,  cmd::SaveAs,    cmd::Print, cmd::Close,      cmd::Exit,
        cmd::Cut, cmd::Copy, cmd::Paste, cmd::SelectAll, cmd::About, cmd::DeselectAll};
};

struct KeyRow {
    const char* keys;
    int32_t id;
};

// Every row gets a fresh window from SetUp, which matters because keys such as Ctrl+W and Ctrl+Q
// close things.
class EachShortcut : public ShortcutsTest, public testing::WithParamInterface<KeyRow> {};

TEST_P(EachShortcut, TriggersItsCommandAndNoOther) {
    const KeyRow row = GetParam();
    drawAndSelect();
    if (row.id == cmd::Paste) { // Paste needs a filled clipboard
        w->runCommand(cmd::Copy);
        w->runCommand(cmd::SelectAll);
    }
    // About is modal: it is closed as soon as it shows.
    if (row.id == cmd::About)
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    const auto ran = press(QKeySequence(QString::fromLatin1(row.keys)));
    EXPECT_EQ(ran, (std::map<int32_t, int>{{row.id, 1}})) << row.keys;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EachShortcut,
    testing::Values(KeyRow{"Ctrl+N", cmd::New}, KeyRow{"Ctrl+O", cmd::Open},
                    KeyRow{"Ctrl+S", cmd::Save}, KeyRow{"Ctrl+Shift+S", cmd::SaveAs},
                    KeyRow{"Ctrl+P", cmd::Print}, KeyRow{"Ctrl+W", cmd::Close},
                    KeyRow{"Ctrl+Q", cmd::Exit}, KeyRow{"Ctrl+X", cmd::Exit},
                    KeyRow{"Ctrl+C", cmd::Copy}, KeyRow{"Ctrl+Ins", cmd::Copy},
                    KeyRow{"Ctrl+V", cmd::Paste}, KeyRow{"Shift+Ins", cmd::Paste},
                    KeyRow{"Shift+Del", cmd::Cut}, KeyRow{"Ctrl+A", cmd::SelectAll},
                    KeyRow{"Ctrl+Shift+A", cmd::DeselectAll}, KeyRow{"F1", cmd::About}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "Ctrl+Shift+S" becomes
        // "CtrlShiftS".
        std::string name = info.param.keys;
        std::erase(name, '+');
        return name;
    });

TEST_F(ShortcutsTest, MenuItemsShowTheirFirstKey) {
    const struct {
        int32_t id;
        const char* shown;
    } rows[] = {{cmd::New, "Ctrl+N"},          {cmd::Open, "Ctrl+O"},      {cmd::Save, "Ctrl+S"},
                {cmd::SaveAs, "Ctrl+Shift+S"}, {cmd::Print, "Ctrl+P"},     {cmd::Close, "Ctrl+W"},
                {cmd::Exit, "Ctrl+X"},         {cmd::Cut, "Shift+Del"},    {cmd::Copy, "Ctrl+C"},
                {cmd::Paste, "Ctrl+V"},        {cmd::SelectAll, "Ctrl+A"}, {cmd::About, "F1"}};
    // shortcut() returns the first key of an action's list: Exit answers to Ctrl+X and Ctrl+Q but
    // shows Ctrl+X. The portable form keeps the text the same on every platform.
    for (const auto& r : rows)
        EXPECT_EQ(w->menus().action(r.id)->shortcut().toString(QKeySequence::PortableText),
                  QString::fromLatin1(r.shown))
            << r.shown;
}

TEST_F(ShortcutsTest, StandardKeysMakeCtrlXCutAndAreKept) {
    drawAndSelect();
    chooseStandardKeys(true);
    EXPECT_TRUE(w->settings().standardKeys);
    EXPECT_EQ(w->menus().action(cmd::Cut)->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    EXPECT_EQ(w->menus().action(cmd::Exit)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    // The dialog took the focus, and without this the keys would not reach the menu shortcuts.
    activate();
    EXPECT_EQ(press(QKeySequence(QStringLiteral("Ctrl+X"))),
              (std::map<int32_t, int>{{cmd::Cut, 1}}));
    // The bond is gone and the window still open, so Ctrl+X really cut and did not also exit.
    EXPECT_EQ(doc().bondCount, 0);
    EXPECT_TRUE(w->isVisible());

    // Kept for the next run, and switched back the same way.
    w->close();
    // The setting is read from the file after closing, and a second window is then created from
    // it.
    EXPECT_NE(readFile(home.file("kestro.ini")).find("StandardKeys=1"), std::string::npos);
    w = MainWindow::create({{}, &dialogs});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->menus().action(cmd::Cut)->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    w->show();
    chooseStandardKeys(false);
    EXPECT_EQ(w->menus().action(cmd::Exit)->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
    // Looks through the whole list, not just the first key. Were Ctrl+X left on Cut as well as
    // Exit, Qt would treat it as ambiguous and trigger neither.
    EXPECT_FALSE(
        w->menus().action(cmd::Cut)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+X"))));
}

TEST_F(ShortcutsTest, SettingsCaptionInBothLanguages) {
    // Searches the table by the key member of its entries. The result is checked against the end
    // before it is dereferenced.
    const auto it =
        std::ranges::find(generalSwitches, std::string_view("StandardKeys"), &SettingsSwitch::key);
    ASSERT_NE(it, generalSwitches.end());
    EXPECT_EQ(it->caption.en, "Standard editing keys (Ctrl+X cuts)");
    EXPECT_EQ(it->caption.ru, "Стандартные клавиши правки (Ctrl+X вырезает)");
}

} // namespace
} // namespace kestro::test
