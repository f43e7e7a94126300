// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/menus.h"

#include "core/app/menu_state.h"
#include "core/app/menus.h"
#include "core/common/texts.h"
#include "qt/conversions.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kestro {

namespace {


} // namespace

Menus::Menus(QMainWindow* window) : QObject(window), window_(window) {
    addActions(menuBar(English));
    addActions(menuBar(Russian));
    for (const Accelerator& a : accelerators()) {
        QAction* command = action(a.id);
        command->setShortcut(QKeySequence(qs(a.keys), QKeySequence::PortableText));
        // Accelerators work wherever the focus is in the main window.
        command->setShortcutContext(Qt::WindowShortcut);
        window_->addAction(command);
    }
}

void Menus::addActions(const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.isSubmenu()) addActions(item.items);
        if (item.id == 0 || actions_.contains(item.id)) continue;
        auto* a = new QAction(this);
        a->setIconVisibleInMenu(false);
        const int32_t id = item.id;
        connect(a, &QAction::triggered, this, [this, id] { emit triggered(id); });
        actions_.emplace(id, a);
    }
}

void Menus::load(int32_t language) {
    QMenuBar* bar = window_->menuBar();
    bar->clear();
    qDeleteAll(menus_);
    menus_.clear();
    for (const MenuItem& top : menuBar(language)) {
        QMenu* menu = bar->addMenu(qs(top.text));
        menus_.push_back(menu);
        fill(menu, top.items);
    }
}

void Menus::fill(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.isSeparator()) {
            menu->addSeparator();
        } else if (item.isSubmenu()) {
            fill(menu->addMenu(qs(item.text)), item.items);
        } else {
            QAction* a = action(item.id);
            a->setText(qs(item.text));
            menu->addAction(a);
        }
    }
}

void Menus::apply(const CommandState& state) {
    for (const auto& [id, a] : actions_) {
        a->setEnabled(isEnabled(state, id));
        // Only a checked item shows a mark.
        const bool checked = isChecked(state, id);
        a->setCheckable(checked);
        a->setChecked(checked);
    }
}

QAction* Menus::action(int32_t id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

} // namespace kestro
