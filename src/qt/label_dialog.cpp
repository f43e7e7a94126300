// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/label_dialog.h"

#include "core/app/settings.h"
#include "core/common/texts.h"
#include "core/model/font_table.h"
#include "core/model/store.h"
#include "qt/conversions.h"
#include "qt/qpainter_surface.h"
#include "qt/qt_host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QValidator>

#include <functional>
#include <utility>

namespace kestro {
namespace {

// Shows a label's settings in a fixed-size dialog and writes them to the document when accepted.
// `editLabel` builds a `LabelForm`, runs the dialog on it and applies the form read back, so the
// document's label is not written while the dialog is open. Inside, the controls hold the texts
// and flags, `color_` and `background_` hold the colours, and `given_` supplies the size or
// charset when a box matches no entry. A toggle leads to `refresh`, which works out from the
// current form which controls are enabled.
constexpr Text title{"Add/Edit label", "Инструмент Текст"};
constexpr Text labelCaption{"Label:", "Введите текст:"};
constexpr Text formulaCaption{"Formula", "Формула"};
constexpr Text boldCaption{"Bold", "Жирный"};
constexpr Text underlineCaption{"Underline", "Подчеркнутый"};
constexpr Text italicCaption{"Italic", "Наклонный"};
constexpr Text strikeoutCaption{"Strikeout", "Зачеркнутый"};
constexpr Text transparentCaption{"Transparent", "Без фона"};
constexpr Text fontCaption{"Font:", "Шрифт:"};
constexpr Text sizeCaption{"Size:", "Размер:"};
constexpr Text charsetCaption{"Charset:", "Набор:"};
constexpr Text drawColorCaption{"Draw color >>", "Цвет >>"};
constexpr Text backgroundCaption{"Background color >>", "Цвет фона >>"};
constexpr Text okCaption{"OK", "OK"};
/// In the order of labelCharsets.
constexpr Text charsetNames[] = {
    {"Default", "Основной"}, {"Russian", "Русский"}, {"Greek", "Греческий"}};

// Blue marks a checked option and the captions of the combo boxes, purple an unchecked option.
const QColor setCaption(0, 0, 250), clearCaption(120, 20, 120);

/// The dialog's face at the pixel height of Tahoma 8 on a 96-dpi screen; where Tahoma is missing,
/// a face about as narrow, so that the captions fit their places.
QFont tahoma() {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void setCaptionColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    // The disabled group is left alone, so a disabled check box keeps the greyed caption of the
    // style.
    palette.setColor(QPalette::Active, QPalette::WindowText, color);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, color);
    widget->setPalette(palette);
}

/// The list entry whose text is in the box, -1 for none.
int32_t chosen(const QComboBox* box) {
    // The match is exact and case-sensitive: typing a listed name in another case gives -1. The
    // box is editable, so its text is asked for, not its current index.
    return box->findText(box->currentText());
}

/// Refuses an edit that would not fit a label in the code page of the current charset.
class TextLimit : public QValidator {
  public:
    // The charset comes through a function and not as a value, so each check uses the one selected
    // at that moment.
    TextLimit(std::function<int32_t()> charset, QObject* parent)
        : QValidator(parent), charset_(std::move(charset)) {}

    State validate(QString& input, int&) const override {
        // QLineEdit drops an edit that is judged Invalid and keeps the text it had.
        return fitsLabelText(input.toStdString(), charset_()) ? Acceptable : Invalid;
    }

  private:
    std::function<int32_t()> charset_;
};

} // namespace

// The order matters near the end: the validator and `refresh` read the combo boxes, so these are
// filled first, and the flags are shown before the signals are connected, so that setting them up
// triggers no handler.
LabelDialog::LabelDialog(int32_t language, const LabelForm& form, QWidget* parent)
    : QDialog(parent), given_(form), color_(form.color), background_(form.background) {
    setWindowTitle(qs(title.in(language)));
    setFont(tahoma());
    setFixedSize(425, 215);

    const auto place = [&](QWidget* w, const char* name, int x, int y, int width, int height) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(x, y, width, height);
        return w;
    };
    const auto caption = [&](const Text& text, int x, int y, int width) {
        auto* label = new QLabel(qs(text.in(language)), this);
        label->setGeometry(x, y, width, 16);
        return label;
    };
    const auto check = [&](const Text& text, const char* name, int y) {
        auto* box = new QCheckBox(qs(text.in(language)), this);
        place(box, name, 20, y, 100, 18);
        return box;
    };
    const auto combo = [&](const char* name, int x, int y, int width) {
        auto* box = new QComboBox(this);
        place(box, name, x, y, width, 22);
        box->setEditable(true);
        // Text typed by the user never becomes an entry, so positions keep matching the tables the
        // lists are filled from.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMaxVisibleItems(6);
        return box;
    };

    caption(labelCaption, 10, 13, 88);
    text_ = new QLineEdit(qs(form.text), this);
    place(text_, "text", 100, 10, 315, 21);

    formula_ = check(formulaCaption, "formula", 48);
    bold_ = check(boldCaption, "bold", 68);
    underline_ = check(underlineCaption, "underline", 88);
    italic_ = check(italicCaption, "italic", 108);
    strikeout_ = check(strikeoutCaption, "strikeout", 128);
    transparent_ = check(transparentCaption, "transparent", 148);

    setCaptionColor(caption(fontCaption, 128, 57, 40), setCaption);
    font_ = combo("font", 170, 54, 236);
    // Entries go in table order, which makes the position in the box the font number stored in the
    // form.
    for (std::string_view face : fontTable)
        font_->addItem(qs(face));
    font_->setCurrentIndex(form.font);

    setCaptionColor(caption(charsetCaption, 130, 89, 52), setCaption);
    charset_ = combo("charset", 184, 86, 110);
    for (const Text& name : charsetNames)
        charset_->addItem(qs(name.in(language)));
    charset_->setCurrentIndex(charsetItem(form.charset));

    setCaptionColor(caption(sizeCaption, 303, 89, 45), setCaption);
    size_ = combo("size", 350, 86, 56);
    for (int32_t item = 0; item < labelSizeCount; ++item)
        size_->addItem(QString::number(labelSizeForItem(item)));
    size_->setCurrentIndex(sizeItem(form.size));

    drawColor_ = new QPushButton(qs(drawColorCaption.in(language)), this);
    place(drawColor_, "drawColor", 122, 120, 82, 24);
    backgroundColor_ = new QPushButton(qs(backgroundCaption.in(language)), this);
    place(backgroundColor_, "backgroundColor", 248, 120, 120, 24);

    auto* ok = new QPushButton(qs(okCaption.in(language)), this);
    place(ok, "ok", 335, 183, 80, 24);
    ok->setDefault(true);

    // Owned by the line edit and therefore deleted with it.
    text_->setValidator(new TextLimit([this] { return charset(); }, text_));
    showFlags(form);
    refresh();

    connect(formula_, &QCheckBox::toggled, this, [this](bool on) { formulaToggled(on); });
    for (QCheckBox* box : {bold_, underline_, italic_, strikeout_, transparent_})
        connect(box, &QCheckBox::toggled, this, [this] { refresh(); });
    connect(drawColor_, &QPushButton::clicked, this, [this] { chooseColor(color_); });
    connect(backgroundColor_, &QPushButton::clicked, this, [this] { chooseColor(background_); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    text_->setFocus();
}

// Also called by `refresh` and `formulaToggled` while the dialog is open, so it has to cope with a
// half-typed box at any time.
LabelForm LabelDialog::form() const {
    LabelForm form;
    form.text = text_->text().toStdString();
    form.formula = formula_->isChecked();
    form.bold = bold_->isChecked();
    form.underline = underline_->isChecked();
    form.italic = italic_->isChecked();
    form.strikeout = strikeout_->isChecked();
    form.transparent = transparent_->isChecked();
    // Unlike size and charset, the font has no fallback here: a name that is not in the list is
    // passed on as -1.
    form.font = chosen(font_);
    const int32_t size = chosen(size_);
    // If the form came in with size 12 and the box holds text matching no entry, 12 is returned
    // again.
    form.size = size < 0 ? given_.size : labelSizeForItem(size);
    form.charset = charset();
    form.color = color_;
    form.background = background_;
    return form;
}

int32_t LabelDialog::charset() const {
    const int32_t item = chosen(charset_);
    return item < 0 ? given_.charset : labelCharsets[static_cast<size_t>(item)];
}

void LabelDialog::showFlags(const LabelForm& form) {
    // `setChecked` emits `toggled` only when the value changes. Once the signals are connected,
    // each changed box runs `refresh` with the flags only partly set, so callers finish with a
    // `refresh` of their own.
    formula_->setChecked(form.formula);
    bold_->setChecked(form.bold);
    underline_->setChecked(form.underline);
    italic_->setChecked(form.italic);
    strikeout_->setChecked(form.strikeout);
    transparent_->setChecked(form.transparent);
}

void LabelDialog::refresh() {
    const LabelFormEnabled enabled = enabledControls(form());
    underline_->setEnabled(enabled.underline);
    italic_->setEnabled(enabled.italic);
    strikeout_->setEnabled(enabled.strikeout);
    transparent_->setEnabled(enabled.transparent);
    backgroundColor_->setEnabled(enabled.background);
    for (QCheckBox* box : {formula_, bold_, underline_, italic_, strikeout_, transparent_})
        setCaptionColor(box, box->isChecked() ? setCaption : clearCaption);
    // The dialog paints the background swatch itself, and its look depends on the transparent box.
    update();
}

void LabelDialog::formulaToggled(bool on) {
    // Read after the formula box has changed. `setFormula` works on this copy, and only its flags
    // go back to the controls.
    LabelForm form = this->form();
    setFormula(form, on);
    text_->setValidator(new TextLimit([this] { return charset(); }, text_));
    showFlags(form);
    refresh();
}

// Takes the member to change by reference, so one function serves both colour buttons.
void LabelDialog::chooseColor(Rgb& color) {
    const QColor chosen = pickColor(qtColor(color), this);
    // An invalid colour means that none was picked, and the old one stays.
    if (!chosen.isValid()) return;
    color = rgbOf(chosen);
    update();
}

void LabelDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The panel behind the options.
    p.setPen(QColor(0, 0, 200));
    p.setBrush(Qt::white);
    // With a one-pixel pen this covers x 10 to 414 and y 40 to 174, which encloses the check
    // boxes, whose last one ends at 166. Child widgets are drawn over their parent, so the panel
    // stays behind them.
    p.drawRect(10, 40, 404, 134);

    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::black);
    // An outline reaches one pixel beyond its given size: this one runs from 209 to 240 and from
    // 121 to 142. The 30 × 20 fill from (210, 122) therefore fits exactly inside.
    p.drawRect(209, 121, 31, 21);
    p.fillRect(210, 122, 30, 20, qtColor(color_));

    p.drawRect(372, 121, 31, 21);
    // A transparent label shows a cross from corner to corner in place of a colour, although
    // `background_` keeps its value and reappears when the box is cleared.
    if (transparent_->isChecked()) {
        p.drawLine(372, 121, 403, 142);
        p.drawLine(403, 121, 372, 142);
    } else {
        p.fillRect(373, 122, 30, 20, qtColor(background_));
    }
}

bool editLabel(QWidget* parent, int32_t language, Document& doc, const Settings& settings,
               const LabelTarget& target) {
    // Comes before the form is built, so it also runs when the dialog is then cancelled.
    ensureHeadroom(doc);
    // A target label of 0 or more is an index into `doc.labels` and must be in range; a negative
    // one means a new label, which starts from the settings.
    const LabelForm form = target.label >= 0
                               ? labelFormFor(doc.labels[static_cast<size_t>(target.label)])
                               : newLabelForm(settings);
    LabelDialog dialog(language, form, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Reads the controls after `exec` has returned, which works because the dialog is a local
    // object and closing only hides it.
    applyLabelForm(doc, *makeMeasuringSurface(), target, dialog.form());
    return true;
}

} // namespace kestro
