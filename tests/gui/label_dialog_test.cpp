// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/label_dialog.h"

#include "core/app/settings.h"
#include "core/common/texts.h"
#include "core/model/store.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QInputDevice>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

namespace kestro {
namespace {

// Opaque colours: QImage::pixel returns the alpha in the top byte, so it has to be 0xff for a
// match.
constexpr QRgb white = 0xffffffff, black = 0xff000000;

// Some tests build the dialog directly and read its widgets or form(). Others go through
// editLabel() and check what reaches the Document. Widgets are found by object name, so those
// names are part of what is tested.
class LabelDialogTest : public ::testing::Test {
  protected:
    // Runs once for this suite and once for TypedCharset, which inherits it; the static locals
    // keep a single application for both.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char* argv[] = {(char*)"t", nullptr};
        // Made first, the input device registry outlives the application, which deletes the
        // pointing device QTest registers there.
        QInputDevice::devices();
        static QApplication app(argc, argv);
    }

    // A missing widget is reported with its name and null is returned. EXPECT is used because the
    // ASSERT macros work only in functions that return void.
    template <class W> static W* child(const QWidget& dialog, const char* name) {
        W* w = dialog.findChild<W*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static QCheckBox* box(const QWidget& d, const char* name) { return child<QCheckBox>(d, name); }
    static QComboBox* combo(const QWidget& d, const char* name) {
        return child<QComboBox>(d, name);
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    /// Clicks a check box on its indicator.
    static void tick(QCheckBox* box) {
        // A plain click lands in the middle of the widget, which can be beyond the caption when
        // the box is wider than its text, and a check box ignores clicks there.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    }
    /// Types each character as one key press (QTest::keyClicks takes Latin-1 only).
    static void type(QWidget* w, const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    /// Runs `drive` on the dialog editLabel opens, once it is up.
    static bool runEditLabel(Document& doc, const LabelTarget& target,
                             std::function<void(LabelDialog&)> drive, int32_t language = English) {
        // Queued before editLabel() is called, because that call blocks in the dialog's own event
        // loop, where the timer then fires. `drive` has to end by closing the dialog, or
        // editLabel() never returns.
        QTimer::singleShot(0, [drive] {
            auto* dialog = qobject_cast<LabelDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            drive(*dialog);
        });
        return editLabel(nullptr, language, doc, Settings{}, target);
    }
};

// Turns on the three styles that the formula box forbids, with formula and transparent left off,
// so tests can watch them being cleared.
LabelForm textStyleForm() {
    LabelForm form;
    form.text = "abc";
    form.font = 42;
    form.italic = form.underline = form.strikeout = true;
    return form;
}

// With default settings a new label is a formula on a transparent background, which is why the
// background colour button starts disabled. Sizes are listed from the largest to the smallest, 17
// entries from 72 down to 6.
TEST_F(LabelDialogTest, ShowsTheDefaultsOfTheSettings) {
    LabelDialog d(English, newLabelForm(Settings{}));
    EXPECT_EQ(d.windowTitle(), "Add/Edit label");
    EXPECT_EQ(child<QLineEdit>(d, "text")->text(), "");
    EXPECT_TRUE(box(d, "formula")->isChecked());
    EXPECT_TRUE(box(d, "transparent")->isChecked());
    EXPECT_FALSE(box(d, "bold")->isChecked());
    EXPECT_EQ(combo(d, "font")->currentText(), "Arial");
    EXPECT_EQ(combo(d, "size")->currentText(), "12");
    EXPECT_EQ(combo(d, "charset")->currentText(), "Default");
    EXPECT_EQ(combo(d, "font")->count(), 52);
    EXPECT_EQ(combo(d, "size")->count(), 17);
    EXPECT_EQ(combo(d, "size")->itemText(0), "72");
    EXPECT_EQ(combo(d, "size")->itemText(16), "6");
    EXPECT_FALSE(child<QPushButton>(d, "backgroundColor")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(d, "drawColor")->isEnabled());
}

TEST_F(LabelDialogTest, FormulaDisablesUnderlineItalicStrikeoutAndTransparent) {
    LabelDialog d(English, textStyleForm());
    QCheckBox* formula = box(d, "formula");
    QPushButton* background = child<QPushButton>(d, "backgroundColor");
    ASSERT_TRUE(background->isEnabled());

    // Switching formula on does more than disable: it unticks the three styles and ticks
    // transparent, which in turn disables the background button. Bold stays free.
    tick(formula);
    for (const char* name : {"underline", "italic", "strikeout"}) {
        EXPECT_FALSE(box(d, name)->isChecked()) << name;
        EXPECT_FALSE(box(d, name)->isEnabled()) << name;
    }
    EXPECT_TRUE(box(d, "transparent")->isChecked());
    EXPECT_FALSE(box(d, "transparent")->isEnabled());
    EXPECT_TRUE(box(d, "bold")->isEnabled());
    EXPECT_FALSE(background->isEnabled());

    // Switching it off only unlocks the boxes. Transparent keeps the tick it was given, so the
    // background button stays disabled until that box is cleared by hand.
    tick(formula);
    for (const char* name : {"underline", "italic", "strikeout", "transparent"})
        EXPECT_TRUE(box(d, name)->isEnabled()) << name;
    EXPECT_TRUE(box(d, "transparent")->isChecked());
    EXPECT_FALSE(background->isEnabled());
    tick(box(d, "transparent"));
    EXPECT_TRUE(background->isEnabled());
}

TEST_F(LabelDialogTest, CaptionsAreColouredByTheirState) {
    LabelDialog d(English, textStyleForm());
    const auto captionColor = [](QWidget* w) { return w->palette().color(QPalette::WindowText); };
    QCheckBox* bold = box(d, "bold");
    // An unticked box has a purple caption and a ticked one a blue caption. The form has bold off
    // and italic on, so both colours show at once, and ticking bold must recolour it.
    EXPECT_EQ(captionColor(bold), QColor(120, 20, 120));
    EXPECT_EQ(captionColor(box(d, "italic")), QColor(0, 0, 250));
    tick(bold);
    EXPECT_EQ(captionColor(bold), QColor(0, 0, 250));
}

TEST_F(LabelDialogTest, RussianCaptions) {
    LabelDialog d(Russian, newLabelForm(Settings{}));
    EXPECT_EQ(d.windowTitle(), "Инструмент Текст");
    const std::pair<const char*, const char*> buttons[] = {
        {"formula", "Формула"},
        {"bold", "Жирный"},
        {"underline", "Подчеркнутый"},
        {"italic", "Наклонный"},
        {"strikeout", "Зачеркнутый"},
        {"transparent", "Без фона"},
        {"drawColor", "Цвет >>"},
        {"backgroundColor", "Цвет фона >>"},
        {"ok", "OK"},
    };
    // QAbstractButton is the common base of check boxes and push buttons, so one loop covers both
    // kinds.
    for (const auto& [name, text] : buttons)
        EXPECT_EQ(child<QAbstractButton>(d, name)->text(), QString::fromUtf8(text)) << name;
    // The fixed captions are looked up by their text among all labels, so their order and any
    // further labels do not matter.
    QStringList statics;
    for (const QLabel* label : d.findChildren<QLabel*>())
        statics << label->text();
    for (const char* text : {"Введите текст:", "Шрифт:", "Размер:", "Набор:"})
        EXPECT_TRUE(statics.contains(QString::fromUtf8(text))) << text;
    QComboBox* charset = combo(d, "charset");
    ASSERT_EQ(charset->count(), 3);
    EXPECT_EQ(charset->itemText(0), "Основной");
    EXPECT_EQ(charset->itemText(1), "Русский");
    EXPECT_EQ(charset->itemText(2), "Греческий");
}

TEST_F(LabelDialogTest, SwatchesShowTheirColours) {
    LabelForm form = textStyleForm();
    form.color = {200, 30, 40};
    form.background = {10, 180, 30};
    LabelDialog d(English, form);
    QImage image = d.grab().toImage();
    // These positions are tied to the dialog's layout: (225, 132) lies in the text colour's
    // swatch, (388, 132) in the background's, and (209, 121) on the black outline of the first.
    // Moving a swatch means changing them.
    EXPECT_EQ(image.pixel(225, 132), qRgb(200, 30, 40));
    EXPECT_EQ(image.pixel(388, 132), qRgb(10, 180, 30));
    EXPECT_EQ(image.pixel(209, 121), black);

    tick(box(d, "transparent"));
    image = d.grab().toImage();
    // An empty outline crossed by its diagonals.
    EXPECT_EQ(image.pixel(380, 138), white);
    // x = 372 and 403 are the two ends of the outline's top edge; the white point checked before
    // lies between the lines.
    EXPECT_EQ(image.pixel(372, 121), black);
    EXPECT_EQ(image.pixel(403, 121), black);
}

TEST_F(LabelDialogTest, ColourChooserStartsFromTheSwatchAndSetsIt) {
    LabelForm form = textStyleForm();
    form.color = {1, 2, 3};
    LabelDialog d(English, form);
    QColor offered;
    // Set up before the click, since the click does not return until the chooser is closed. For
    // the same reason the lambda may refer to the local `offered`.
    QTimer::singleShot(0, [&] {
        auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        offered = chooser->currentColor();
        chooser->setCurrentColor(QColor(0, 128, 255));
        chooser->accept();
    });
    click(child<QPushButton>(d, "drawColor"));
    EXPECT_EQ(offered, QColor(1, 2, 3));
    // The colour has to reach both the form, which is what gets stored, and the swatch on screen.
    EXPECT_EQ(d.form().color, (Rgb{0, 128, 255}));
    EXPECT_EQ(d.grab().toImage().pixel(225, 132), qRgb(0, 128, 255));
}

TEST_F(LabelDialogTest, CancelledChooserKeepsTheColour) {
    LabelForm form = textStyleForm();
    form.background = {9, 8, 7};
    LabelDialog d(English, form);
    QTimer::singleShot(0, [] {
        auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        // A different colour is set before rejecting, so that a dialog which took it anyway would
        // be noticed.
        chooser->setCurrentColor(Qt::red);
        chooser->reject();
    });
    click(child<QPushButton>(d, "backgroundColor"));
    EXPECT_EQ(d.form().background, (Rgb{9, 8, 7}));
}

// The limit counts characters, not UTF-8 bytes: of 260 typed, 255 stay for "a" and also for "Ж",
// although the latter takes two bytes each in UTF-8.
TEST_F(LabelDialogTest, TextLongerThanTheLimitCannotBeTyped) {
    for (const char* letter : {"a", "Ж"}) {
        LabelForm form;
        form.charset = 204;
        LabelDialog d(English, form);
        QLineEdit* text = child<QLineEdit>(d, "text");
        type(text, QString::fromUtf8(letter).repeated(260));
        EXPECT_EQ(text->text().size(), 255) << letter;
    }
}

TEST_F(LabelDialogTest, OkAddsTheTypedLabel) {
    Document doc;
    // Index -1 asks for a new label, and 40, 50 is where its top left corner goes.
    const bool ok = runEditLabel(doc, LabelTarget{-1, -1, 40, 50}, [](LabelDialog& d) {
        type(child<QLineEdit>(d, "text"), "CH4");
        click(child<QPushButton>(d, "ok"));
    });
    EXPECT_TRUE(ok);
    ASSERT_EQ(doc.labelCount, 1);
    const Label& l = doc.labels[0];
    EXPECT_EQ(l.text, "CH4");
    EXPECT_EQ(l.formula, 1);
    EXPECT_EQ(l.left, 40);
    EXPECT_EQ(l.top, 50);
    // The extent is measured from the text and varies with the installed fonts, so only its being
    // positive is checked.
    EXPECT_GT(l.right, l.left);
    EXPECT_GT(l.bottom, l.top);
}

TEST_F(LabelDialogTest, CancelChangesNothing) {
    Document doc;
    // Makes room in the arrays before labels[0] is written; the label counts as part of the
    // document only once labelCount is raised.
    ensureHeadroom(doc);
    Label& l = doc.labels[0];
    l.text = "keep";
    l.size = 13;
    doc.labelCount = 1;
    const bool ok = runEditLabel(doc, LabelTarget{0}, [](LabelDialog& d) {
        // The text and a style are both changed before Escape, so either one leaking into the
        // document would show.
        child<QLineEdit>(d, "text")->clear();
        tick(box(d, "bold"));
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(doc.labelCount, 1);
    EXPECT_EQ(doc.labels[0].text, "keep");
    EXPECT_EQ(doc.labels[0].bold, 0);
}

// 13 is not among the offered sizes, so the combo box shows nothing. OK must take that as
// "unchanged" and keep 13, while the newly ticked bold is stored.
TEST_F(LabelDialogTest, SizeOutsideTheListShowsNoneAndIsKept) {
    Document doc;
    ensureHeadroom(doc);
    doc.labels[0].text = "x";
    doc.labels[0].size = 13;
    doc.labels[0].font = 1;
    doc.labelCount = 1;
    runEditLabel(doc, LabelTarget{0}, [](LabelDialog& d) {
        EXPECT_EQ(combo(d, "size")->currentText(), "");
        tick(box(d, "bold"));
        click(child<QPushButton>(d, "ok"));
    });
    EXPECT_EQ(doc.labels[0].size, 13);
    EXPECT_EQ(doc.labels[0].bold, 1);
}

// Clearing the text and confirming is a way to delete: the label is removed, not kept empty.
TEST_F(LabelDialogTest, OkWithEmptyTextRemovesTheLabel) {
    Document doc;
    ensureHeadroom(doc);
    doc.labels[0].text = "gone";
    doc.labelCount = 1;
    runEditLabel(doc, LabelTarget{0}, [](LabelDialog& d) {
        child<QLineEdit>(d, "text")->clear();
        click(child<QPushButton>(d, "ok"));
    });
    EXPECT_EQ(doc.labelCount, 0);
}

// `charsetItem` is the row in the combo box, `charset` the number stored in the label, and `bytes`
// the stored text in that charset's encoding.
struct CharsetCase {
    const char* name;
    int charsetItem;
    const char* typed;
    int32_t charset;
    const char* bytes;
};

class TypedCharset : public LabelDialogTest, public testing::WithParamInterface<CharsetCase> {};

// Two rounds: the first types a new label and checks the stored bytes, the second opens that label
// again and checks that the bytes turn back into the same letters and the same combo row.
TEST_P(TypedCharset, StoresTheBytesOfItsCodePageAndShowsTheLettersAgain) {
    const CharsetCase& c = GetParam();
    Document doc;
    runEditLabel(doc, LabelTarget{}, [&](LabelDialog& d) {
        // Chosen before typing, so the letters are entered under the charset they belong to.
        combo(d, "charset")->setCurrentIndex(c.charsetItem);
        type(child<QLineEdit>(d, "text"), QString::fromUtf8(c.typed));
        click(child<QPushButton>(d, "ok"));
    });
    ASSERT_EQ(doc.labelCount, 1);
    EXPECT_EQ(doc.labels[0].charset, c.charset);
    EXPECT_EQ(doc.labels[0].text, c.bytes);

    runEditLabel(doc, LabelTarget{0}, [&](LabelDialog& d) {
        EXPECT_EQ(child<QLineEdit>(d, "text")->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(combo(d, "charset")->currentIndex(), c.charsetItem);
        // The second round only looks, but the dialog still has to be closed for editLabel() to
        // return.
        d.reject();
    });
}

// Each letter is stored as one byte: "Привет" becomes six, starting with 0xCF for "П", where UTF-8
// would need twelve. The names become part of the test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Charsets, TypedCharset,
                         testing::Values(CharsetCase{"Default", 0, "Na+", 1, "Na+"},
                                         CharsetCase{"Russian", 1, "Привет", 204,
                                                     "\xCF\xF0\xE8\xE2\xE5\xF2"},
                                         CharsetCase{"Greek", 2, "αβγδ", 161, "\xE1\xE2\xE3\xE4"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kestro
