// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/statistics_dialog.h"

#include "chem/molecule_info.h"
#include "core/model/molecule.h"
#include "core/model/store.h"
#include "core/ui/document_info.h"
#include "qt/info_widgets.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace kestro {

namespace {

/// Black on the dialog's white face.
QLabel* whiteLabel(QWidget& parent, const QString& text, const char* name, QRect place) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

/// The counts, then the chemistry of the selected atoms, or of all when none is selected.
std::string statisticsWithFormula(const Document& doc, int32_t language) {
    const std::string counts = statisticsText(doc, language);
    // The counts can exceed what the vectors hold, and the scan below runs to atomCount. With
    // atomCount 5 but 3 stored atoms it would pass the end, so such a document gets its counts
    // alone.
    if (std::ssize(doc.atoms) < doc.atomCount || std::ssize(doc.bonds) < doc.bondCount)
        return counts;
    // Only the first atomCount entries belong to the drawing. The vector may be longer, and a
    // selected flag in the surplus must not count.
    const bool selection = std::any_of(doc.atoms.begin(), doc.atoms.begin() + doc.atomCount,
                                       [](const Atom& a) { return a.selected; });
    // One flag both tells moleculeOf which atoms to take and picks the scope, so the two can't
    // disagree.
    const std::string chemistry =
        moleculeInfoText(moleculeOf(doc, selection).molecule,
                         selection ? InfoScope::Selection : InfoScope::Drawing, language);
    // The line break is added only when chemistry follows, so the counts never end in a blank
    // line.
    return chemistry.empty() ? counts : counts + "\r\n" + chemistry;
}

} // namespace

// The document is read only while the dialog is being built. The text is a snapshot, and later
// changes to the drawing don't reach it.
StatisticsDialog::StatisticsDialog(int32_t language, const Document& doc, const std::string& path,
                                   QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(qs(statisticsTitle.in(language)));
    setWindowIcon(emblemIcon());
    setFont(dialogFont());
    setFixedSize(340, 330);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    // Makes Qt fill the background with the white Window colour set above. The labels inherit this
    // palette.
    setAutoFillBackground(true);

    whiteLabel(*this, qs(path), "path", {10, 10, 320, 18});
    auto* statistics = new QPlainTextEdit(this);
    statistics->setObjectName(QStringLiteral("statistics"));
    statistics->setGeometry(10, 34, 320, 190);
    showLines(*statistics, statisticsWithFormula(doc, language));

    auto* calculate = button(*this, "", "calculate", 10, 232);
    calculate->setText(qs(calculateCaption.in(language)));
    calculate->setEnabled(doc.atomCount > 0);
    whiteLabel(*this, qs(memoryCaption.in(language)), "memory", {10, 264, 240, 18});
    whiteLabel(*this, {}, "memoryValue", {250, 264, 80, 18});

    auto* ok = button(*this, "OK", "ok", 170, 296);
    auto* cancel = button(*this, "", "cancel", 255, 296);
    cancel->setText(qs(cancelCaption.in(language)));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The indices need nothing beyond the counts shown; the button serves once.
    connect(calculate, &QPushButton::clicked, this, [ok, cancel, calculate] {
        // In effect only calculate stays disabled, as ok and cancel are enabled again right after.
        // The captured buttons are children of the dialog, which is also the connection's context,
        // so they live as long as the handler can run.
        for (QPushButton* b : {ok, cancel, calculate})
            b->setEnabled(false);
        ok->setEnabled(true);
        cancel->setEnabled(true);
    });
}

} // namespace kestro
