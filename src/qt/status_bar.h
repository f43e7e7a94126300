// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The status bar: four parts along the bottom of the main window (messages, the
/// "Cursor Position:" caption, the pointer position, the zoom).
#pragma once

#include "core/status_parts.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class QFontMetrics;

namespace kestro {

class StatusBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int32_t barHeight = 20;

    explicit StatusBar(QWidget* parent);

    /// Sets the parts for the main window's client width with text measured by `metrics`;
    /// part 0 becomes empty and part 1 shows the caption, raised.
    void divide(int32_t clientWidth, const QFontMetrics& metrics);

    void setText(int32_t part, const QString& text);
    QString text(int32_t part) const { return texts_[static_cast<size_t>(part)]; }
    /// The selection's formula, shown at the right of the message part; empty for none.
    void setFormula(const QString& formula);
    QString formula() const { return formula_; }
    /// Right edges of the parts.
    const std::array<int32_t, statusPartCount>& partEdges() const { return edges_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::array<int32_t, statusPartCount> edges_{};
    std::array<QString, statusPartCount> texts_;
    QString formula_;
};

} // namespace kestro
