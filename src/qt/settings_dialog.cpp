// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/settings_dialog.h"

#include "core/app/settings.h"
#include "core/common/texts.h"
#include "core/model/font_table.h"
#include "core/ui/label_edit.h"
#include "core/ui/settings_form.h"
#include "qt/conversions.h"
#include "qt/qt_host.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>

namespace kestro {
namespace {

// Shows the program's settings on three tabbed pages, with OK, Cancel and the autosave interval
// below them. Only the current page exists: it fills its controls from the settings when built and
// writes them back in store, which closePage calls before the page is deleted. So the settings
// object carries values from one page to the next, and a page must be stored before another is
// built. The dialog paints the tabs and the frame itself, and all controls stand at fixed pixel
// positions.
constexpr Text title{"Settings", "Установки"};
constexpr Text cancelCaption{"Cancel", "Отмена"};
// In the order of the page numbers, which start at 1: the tab at index i belongs to page i + 1.
constexpr Text tabCaptions[] = {
    {"General", "Общие"}, {"Drawing", "Рисование"}, {"What is new?", "Что нового?"}};
// Neighbouring tabs share an edge: the first ends at 89, where the second begins.
constexpr int tabLeft[] = {7, 89, 170}, tabRight[] = {89, 170, 272};
constexpr int tabTop = 6, tabBottom = 30;

constexpr Text lengthCaption{"Bond length:", "Длина связи:"};
constexpr Text widthCaption{"Bond width:", "Ширина связи:"};
constexpr Text drawColorCaption{"Draw color >>", "Основной цвет >>"};
constexpr Text backgroundCaption{"Background color >>", "Цвет фона >>"};
constexpr Text transparentCaption{"Transparent", "Без фона"};
constexpr Text fontCaption{"Font:", "Шрифт:"};
constexpr Text charsetCaption{"Charset:", "Набор:"};
constexpr Text sizeCaption{"Size:", "Размер:"};
constexpr Text textStyleCaption{"Text style", "Стиль простой текст"};
constexpr Text formulaStyleCaption{"Formula style", "Стиль формула"};
constexpr Text colorFormulaeCaption{"Auto color text formulae", "Цветные формулы"};
constexpr Text autosaveCaption{"Recovery copy every (s):", "Копия для восстановления (с):"};
constexpr Text autosaveOff{"off", "нет"};
constexpr int maxAutosaveSeconds = 99999;

constexpr int editLimit = 11;
const QColor frameColor(0, 0, 200), captionColor(0, 0, 255);

// palette() gives a constant reference, so a copy is changed and set again; the widget's other
// colours stay as they were.
void setCaptionColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

/// A list box one line high with a vertical scroll bar: the entry at the top is the chosen one.
class OneLineList : public QFrame {
  public:
    OneLineList(QStringList entries, const char* name, QWidget* parent)
        : QFrame(parent), entries_(std::move(entries)), text_(new QLabel(this)),
          bar_(new QScrollBar(Qt::Vertical, this)) {
        setFrameShape(QFrame::Box);
        setAutoFillBackground(true);
        bar_->setObjectName(QLatin1String(name));
        // The bar's value is the index of the entry: five entries give 0 to 4. Qt does not let the
        // maximum fall below the minimum, so an empty list gets 0 to 0 and shows no text.
        bar_->setRange(0, int(entries_.size()) - 1);
        bar_->setPageStep(1);
        connect(bar_, &QScrollBar::valueChanged, this,
                [this](int v) { text_->setText(entries_.value(v)); });
        // The bar already stands at 0, so setting it to 0 later would emit no valueChanged; the
        // first text has to be set by hand.
        text_->setText(entries_.value(0));
    }
    /// An index outside the list shows its nearest end.
    void setIndex(int32_t index) { bar_->setValue(index); }
    int32_t index() const { return bar_->value(); }

  protected:
    // At a width of 174 the label takes x 3 to 156 and the bar 157 to 172, which leaves the last
    // pixel to the frame.
    void resizeEvent(QResizeEvent*) override {
        const int barWidth = 16;
        text_->setGeometry(3, 1, width() - barWidth - 4, height() - 2);
        bar_->setGeometry(width() - barWidth - 1, 1, barWidth, height() - 2);
    }

  private:
    QStringList entries_;
    QLabel* text_;
    QScrollBar* bar_;
};

/// A page on white, its captions in blue.
class WhitePage : public SettingsPage {
  public:
    explicit WhitePage(QWidget* parent) : SettingsPage(parent) {
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        // A plain child widget does not paint its own background; without this the white set in
        // the palette would not show.
        setAutoFillBackground(true);
    }

  protected:
    // Names and positions a new control and returns it with its own type, so that it can be
    // created and stored in one expression. A null name leaves it unnamed. The controls are
    // created as children of the page and go with it.
    template <typename W> W* place(W* w, const char* name, int x, int y, int width, int height) {
        if (name) w->setObjectName(QLatin1String(name));
        w->setGeometry(x, y, width, height);
        return w;
    }
    QLabel* caption(const Text& text, int32_t language, int x, int y, int width) {
        auto* label = place(new QLabel(qs(text.in(language)), this), nullptr, x, y, width, 18);
        setCaptionColor(label, captionColor);
        return label;
    }
    QCheckBox* check(const Text& text, int32_t language, const char* name, int x, int y, int width,
                     int height = 18) {
        auto* box = place(new QCheckBox(qs(text.in(language)), this), name, x, y, width, height);
        setCaptionColor(box, captionColor);
        return box;
    }
};

class GeneralPage : public WhitePage {
  public:
    GeneralPage(int32_t language, Settings& settings, QWidget* parent)
        : WhitePage(parent), settings_(settings) {
        // Twelve rows fit the page at 15 pixels each.
        constexpr int row = 15;
        // Row i starts at 4 + 15 * i: the twelfth at 169, ending at 184 within the page's height
        // of 189.
        int y = 4;
        for (size_t i = 0; i < generalSwitches.size(); ++i, y += row) {
            const SettingsSwitch& s = generalSwitches[i];
            // The key is copied into a string because check needs a zero-terminated name.
            const std::string name(s.key);
            boxes_[i] = check(s.caption, language, name.c_str(), 10, y, 432, row);
            // Each table entry holds a pointer to a member of Settings, so the same table loads
            // the boxes here and writes them back in store. A box and its entry share their index.
            boxes_[i]->setChecked(settings.*s.value);
            boxes_[i]->setEnabled(s.enabled);
        }
    }
    // Disabled boxes are written too; they give back the value they were loaded with.
    void store() override {
        for (size_t i = 0; i < generalSwitches.size(); ++i)
            settings_.*generalSwitches[i].value = boxes_[i]->isChecked();
    }

  private:
    Settings& settings_;
    std::array<QCheckBox*, generalSwitches.size()> boxes_{};
};

// The colours and the transparent switch go into the settings as soon as they change, because
// paintEvent draws the samples from there. The other controls are read only in store.
class DrawingPage : public WhitePage {
  public:
    DrawingPage(int32_t language, Settings& settings, QWidget* parent)
        : WhitePage(parent), settings_(settings) {
        const auto edit = [&](const char* name, float value, int y) {
            auto* e = place(new QLineEdit(qs(bondFieldText(value)), this), name, 100, y, 60, 20);
            // Qt also cuts text that is already there to this length, so the initial value is held
            // to it as well.
            e->setMaxLength(editLimit);
            return e;
        };
        caption(lengthCaption, language, 10, 11, 90);
        length_ = edit("Length", settings.length, 10);
        caption(widthCaption, language, 10, 37, 90);
        width_ = edit("Width", settings.width, 36);

        auto* drawColor = place(new QPushButton(qs(drawColorCaption.in(language)), this),
                                "drawColor", 10, 76, 140, 24);
        background_ = place(new QPushButton(qs(backgroundCaption.in(language)), this),
                            "backgroundColor", 10, 120, 140, 24);
        transparent_ = check(transparentCaption, language, "FontTransparent", 10, 154, 140);
        transparent_->setChecked(settings.fontTransparent);
        background_->setEnabled(!settings.fontTransparent);

        caption(fontCaption, language, 210, 11, 56);
        QStringList faces;
        for (std::string_view face : fontTable)
            faces << qs(face);
        font_ = place(new OneLineList(faces, "Font", this), nullptr, 268, 10, 174, 20);
        // The scroll bar holds a stored index outside the table to its nearest end, and store then
        // writes that end back. The same goes for charset and size.
        font_->setIndex(settings.font);
        caption(charsetCaption, language, 210, 37, 56);
        QStringList charsets;
        for (const Text& name : charsetNames)
            charsets << qs(name.in(language));
        charset_ = place(new OneLineList(charsets, "Charset", this), nullptr, 268, 36, 110, 20);
        charset_->setIndex(settings.charset);
        caption(sizeCaption, language, 210, 63, 56);
        QStringList sizes;
        // The setting holds the position in the list of sizes, not the size itself.
        for (int32_t item = 0; item < labelSizeCount; ++item)
            sizes << QString::number(labelSizeForItem(item));
        size_ = place(new OneLineList(sizes, "FontItem", this), nullptr, 268, 62, 50, 20);
        size_->setIndex(settings.fontItem);

        for (size_t i = 0; i < fontSwitches.size(); ++i) {
            const SettingsSwitch& f = fontSwitches[i];
            // Even entries go to the left column, odd ones to the right, two to a row: entry 3
            // stands at x 330, y 90 + 20 * 1 = 110.
            const bool left = i % 2 == 0;
            const std::string name(f.key);
            fontBoxes_[i] = check(f.caption, language, name.c_str(), left ? 210 : 330,
                                  90 + 20 * int(i / 2), left ? 110 : 112);
            fontBoxes_[i]->setChecked(settings.*f.value);
        }
        // Radio buttons with the same parent exclude each other, so formula_ alone tells the style
        // and this button needs no member.
        auto* textStyle = place(new QRadioButton(qs(textStyleCaption.in(language)), this),
                                "textStyle", 210, 134, 232, 18);
        formula_ = place(new QRadioButton(qs(formulaStyleCaption.in(language)), this),
                         "formulaStyle", 210, 152, 232, 18);
        // The casts give both pointers one type, which the list in braces needs.
        for (QWidget* w : {static_cast<QWidget*>(textStyle), static_cast<QWidget*>(formula_)})
            setCaptionColor(w, captionColor);
        (settings.style ? formula_ : textStyle)->setChecked(true);
        colorFormulae_ = check(colorFormulaeCaption, language, "ColorFormulae", 210, 170, 232);
        colorFormulae_->setChecked(settings.colorFormulae);

        connect(drawColor, &QPushButton::clicked, this,
                [this] { chooseColor(settings_.colR, settings_.colG, settings_.colB); });
        connect(background_, &QPushButton::clicked, this,
                [this] { chooseColor(settings_.bColR, settings_.bColG, settings_.bColB); });
        // Connected after the box got its initial state, so loading the page does not run this;
        // the button's initial state is set separately above.
        connect(transparent_, &QCheckBox::toggled, this, [this](bool on) {
            settings_.fontTransparent = on;
            background_->setEnabled(!on);
            update();
        });
    }

    // Runs when the page is closed, also on a change of tab, so the next page is built from these
    // values.
    void store() override {
        settings_.style = formula_->isChecked();
        settings_.colorFormulae = colorFormulae_->isChecked();
        settings_.fontItem = size_->index();
        settings_.font = font_->index();
        settings_.charset = charset_->index();
        settings_.length = bondFieldValue(length_->text().toStdString());
        settings_.width = bondFieldValue(width_->text().toStdString());
        for (size_t i = 0; i < fontSwitches.size(); ++i)
            settings_.*fontSwitches[i].value = fontBoxes_[i]->isChecked();
        settings_.fontTransparent = transparent_->isChecked();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        // With a one-pixel pen the outline runs from x 159 to 190 and y 77 to 98. The fill of 30
        // by 20 from 160, 78 lies just inside it.
        p.drawRect(159, 77, 31, 21);
        p.fillRect(160, 78, 30, 20, qtColor(settings_.colR, settings_.colG, settings_.colB));
        p.drawRect(159, 121, 31, 21);
        // Without a background colour the sample is crossed out from corner to corner.
        if (settings_.fontTransparent) {
            p.drawLine(159, 121, 190, 142);
            p.drawLine(190, 121, 159, 142);
        } else {
            p.fillRect(160, 122, 30, 20,
                       qtColor(settings_.bColR, settings_.bColG, settings_.bColB));
        }
    }

  private:
    // Takes the three components by reference, so one method serves both colours. A cancelled
    // dialog leaves them untouched; a chosen colour is written at once and the sample repainted.
    void chooseColor(int32_t& r, int32_t& g, int32_t& b) {
        const QColor chosen = pickColor(qtColor(r, g, b), this);
        if (!chosen.isValid()) return;
        r = chosen.red();
        g = chosen.green();
        b = chosen.blue();
        update();
    }

    // Held by reference: the settings must outlive the page, whose store writes to them just
    // before it is deleted.
    Settings& settings_;
    QLineEdit *length_, *width_;
    QPushButton* background_;
    QCheckBox *transparent_, *colorFormulae_;
    std::array<QCheckBox*, fontSwitches.size()> fontBoxes_{};
    QRadioButton* formula_;
    OneLineList *font_, *charset_, *size_;
};

class NewsPage : public WhitePage {
  public:
    NewsPage(int32_t language, QWidget* parent) : WhitePage(parent) {
        auto* text = place(new QPlainTextEdit(this), "news", 10, 10, 432, 169);
        text->setPlainText(
            qs(whatIsNewText(language)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // closePage calls store on whatever page is shown; this one has no setting to write.
    void store() override {}
};

} // namespace

SettingsDialog::SettingsDialog(int32_t language, Settings& settings, int32_t& page, QWidget* parent)
    : QDialog(parent), language_(language), settings_(settings), page_(page) {
    setWindowTitle(qs(title.in(language)));
    // Tahoma 8 on a 96-dpi screen, or a face about as narrow.
    QFont f;
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    f.setStyleHint(QFont::SansSerif);
    // A size in pixels, not points, keeps the texts in step with the fixed pixel rectangles at any
    // screen resolution.
    f.setPixelSize(11);
    setFont(f);
    setFixedSize(468, 262);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(290, 230, 80, 24);
    ok->setDefault(true);
    auto* cancel = new QPushButton(qs(cancelCaption.in(language)), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setGeometry(380, 230, 80, 24);
    // Beside the buttons: it is on no page, so every page shows it.
    auto* autosaveLabel = new QLabel(qs(autosaveCaption.in(language)), this);
    autosaveLabel->setGeometry(10, 233, 180, 18);
    autosave_ = new QSpinBox(this);
    autosave_->setObjectName(QStringLiteral("AutosaveSeconds"));
    autosave_->setGeometry(192, 231, 70, 22);
    // The range must come before the value: a spin box starts with 0 to 99 and would cut 300
    // seconds to 99.
    autosave_->setRange(0, maxAutosaveSeconds);
    // Qt shows this text in place of the number at the minimum, so 0 reads as "off".
    autosave_->setSpecialValueText(qs(autosaveOff.in(language)));
    autosave_->setValue(settings.autosaveSeconds);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A page number outside the known ones opens the general page; paintEvent uses page_ as an
    // index and relies on this.
    showPage(page_ >= generalPage && page_ <= newsPage ? page_ : generalPage);
}

void SettingsDialog::showPage(int32_t page) {
    // First of all, so that the old page's values are in the settings before the new page reads
    // them.
    closePage();
    page_ = page;
    switch (page) {
    case generalPage:
        shown_ = new GeneralPage(language_, settings_, this);
        break;
    case drawingPage:
        shown_ = new DrawingPage(language_, settings_, this);
        break;
    default:
        shown_ = new NewsPage(language_, this);
        break;
    }
    // Covers x 8 to 459 and y 31 to 219, inside the frame that paintEvent draws from 7, 30.
    shown_->setGeometry(8, 31, 452, 189);
    // A child added to a window that is already visible stays hidden until it is shown.
    shown_->show();
    // Repaints the tabs, since the current one is drawn differently.
    update();
}

void SettingsDialog::closePage() {
    // There is no page yet when the constructor shows the first one.
    if (!shown_) return;
    shown_->store();
    delete shown_;
    shown_ = nullptr;
}

// OK and Cancel both end here, through accept and reject, so the open page and the autosave
// interval are written to settings_ whatever the result. The interval belongs to no page, so this
// is the only place that stores it.
void SettingsDialog::done(int result) {
    closePage();
    settings_.autosaveSeconds = autosave_->value();
    QDialog::done(result);
}

void SettingsDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    const int32_t page = settingsPageAt(at.x(), at.y());
    // 0 means that the click met no tab. A click on the current tab is left out, as it would only
    // store and rebuild the same page.
    if (page != 0 && page != page_) showPage(page);
}

void SettingsDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    for (int32_t i = 0; i < 3; ++i) {
        // A QRect made from two points includes both corners.
        const QRect tab(QPoint(tabLeft[i], tabTop), QPoint(tabRight[i], tabBottom));
        const bool current = i + 1 == page_;
        p.setPen(current ? frameColor : QColor(Qt::black));
        p.setBrush(current ? QColor(Qt::white) : QColor(Qt::gray));
        p.drawRect(tab);
        p.setPen(current ? frameColor : QColor(220, 220, 250));
        p.drawText(tab, Qt::AlignCenter, qs(tabCaptions[i].in(language_)));
    }
    p.setPen(frameColor);
    p.setBrush(Qt::white);
    // Drawn after the tabs, so that its top edge runs along the bottom of all three.
    p.drawRect(QRect(QPoint(7, tabBottom), QPoint(460, 220)));
    // The current tab opens into the page.
    const int32_t i = page_ - 1;
    // White over the frame's top edge, leaving the tab's sides: for the first tab from x 8 to 88
    // at y 30.
    p.setPen(Qt::white);
    p.drawLine(tabLeft[i] + 1, tabBottom, tabRight[i] - 1, tabBottom);
}

} // namespace kestro
