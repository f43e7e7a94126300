// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qt_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace kestro {
namespace {

// Shows a real message box, reads its text and button labels while it is up, and presses one
// button to get the answer. `showAndPress` fills a `Shown` and the test compares it for Russian
// and for English. The language is passed with each call, so the labels must follow the program's
// setting and not the system's.
struct Shown {
    QStringList buttons;
    QString text;
};

/// Shows the box, reads it while it is up and presses `press`.
MessageAnswer showAndPress(int32_t language, QMessageBox::StandardButton press, Shown& shown) {
    // Started before the box opens, because `showMessageBox` blocks. The timer fires inside the
    // box's event loop, while this function is still running, so capturing the locals by reference
    // holds.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown.text = box->text();
        for (QAbstractButton* b : box->buttons())
            shown.buttons << b->text();
        // The click comes last, since it closes the box and ends the wait.
        box->button(press)->click();
    });
    // The text ends in a Windows line break on purpose, to check that it is trimmed before it is
    // shown.
    return showMessageBox(nullptr, "Save current changes?\r\n", "Kestrobel", MessageIcon::Warning,
                          MessageButtons::YesNoCancel, language);
}

TEST(MessageBox, ButtonsSpeakTheProgramsLanguage) {
    // Static because QApplication refers to both for as long as it lives.
    static int argc = 1;
    static char name[] = "message_box_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv); // never destroyed, as Qt wants
    (void)app;

    Shown russian;
    EXPECT_EQ(showAndPress(Russian, QMessageBox::No, russian), MessageAnswer::No);
    EXPECT_TRUE(russian.buttons.contains(QString::fromUtf8("Да")));
    EXPECT_TRUE(russian.buttons.contains(QString::fromUtf8("Нет")));
    EXPECT_TRUE(russian.buttons.contains(QString::fromUtf8("Отмена")));
    EXPECT_EQ(russian.text, "Save current changes?"); // Windows line ends dropped

    Shown english;
    // The second call in the same process also shows that Russian labels do not carry over to the
    // next box.
    EXPECT_EQ(showAndPress(English, QMessageBox::Cancel, english), MessageAnswer::Cancel);
    EXPECT_FALSE(english.buttons.contains(QString::fromUtf8("Да")));
    // Yes, No and Cancel, and no further button.
    EXPECT_EQ(english.buttons.size(), 3);
}

} // namespace
} // namespace kestro
