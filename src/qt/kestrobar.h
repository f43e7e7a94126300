// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The Kestrobar: the strip of fourteen tool buttons over the toolbar row, with the
/// drop-down list a held button opens.
///
/// Qt grabs the mouse only while a button is held, so the strip and its flyout pass every
/// pointer event through one router that sends it where a captured pointer would go; leaving a
/// window without a button held counts as a move off it.
#pragma once

#include "core/ui/kestrobar_state.h"
#include "qt/kestrobar_images.h"

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>

namespace kestro {

class KestrobarFlyout;

class Kestrobar : public QWidget {
    Q_OBJECT
  public:
    /// A child of the main window; the flyout becomes another child of it.
    explicit Kestrobar(QWidget* parent);
    ~Kestrobar() override;

    /// Language of the hints: 0 English, 1 Russian, anything else none.
    void setLanguage(int32_t language);
    /// Tools can be chosen only while a document is open; closing it forgets the choice.
    void setDocumentOpen(bool open);
    void setCurrentTool(Tool tool);
    Tool currentTool() const { return state_.currentTool; }
    /// The tool a button shows and a click on it chooses.
    Tool faceTool(int32_t button) const;
    /// A held button opens its list at the tick after the press.
    void timerTick();
    /// Over the toolbar row of the parent (194 right of its left edge, 2 below the toolbar's
    /// top), 330 × 26, and shown.
    void place();
    /// The drop-down list, visible while it is open.
    QWidget* flyout() const;

  signals:
    void toolSelected(Tool tool);
    /// Status bar part 0.
    void hintChanged(const QString& text);
    /// The draw window should repaint and take the keyboard focus, with its overlay shown first
    /// when `resetOverlay`.
    void drawWindowRefresh(bool resetOverlay);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    enum class Pointer { Move, Release };
    void route(QPointF global, Pointer kind);
    void apply(const KestrobarEffects& fx);

    KestrobarState state_;
    KestrobarImages images_;
    QPointer<KestrobarFlyout> flyout_;
};

} // namespace kestro
