// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/toolbar.h"

#include "core/app/menus.h"
#include "qt/conversions.h"
#include "qt/menus.h"
#include "qt/toolbar_pictures.h"

#include <QAction>
#include <QLayout>
#include <QToolButton>

namespace kestro {

namespace {

/// Buttons as the platform's toolbar sizes them around an 18 × 17 picture, so that the seven
/// of them end left of the Kestrobar.
constexpr QSize buttonSize{24, 23};

} // namespace

Toolbar::Toolbar(QWidget* parent, const Menus& menus) : QToolBar(parent) {
    setMovable(false);
    setFloatable(false);
    setIconSize(toolbarPictureSize);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setContentsMargins(0, 0, 0, 0);
    layout()->setContentsMargins(2, 2, 2, 2);
    layout()->setSpacing(0);
    for (const ToolbarButton& button : toolbarButtons()) {
        if (button.isSeparator()) {
            addSeparator();
            continue;
        }
        QAction* a = menus.action(button.id);
        a->setIcon(toolbarPicture(button.image));
        a->setToolTip(qs(button.tooltip));
        addAction(a);
        widgetForAction(a)->setFixedSize(buttonSize);
    }
}

} // namespace kestro
