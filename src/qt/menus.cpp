// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/menus.h"

#include "core/app/menu_state.h"
#include "core/app/menus.h"
#include "core/commands.h"
#include "core/common/texts.h"
#include "qt/conversions.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kestro {

namespace {

/// Recent documents are shown no wider than this, shortened in the middle.
constexpr int recentTextWidth = 420;

} // namespace

// The actions are made from both language menus before either menu is loaded, so a later load() in
// another language only places and renames actions that already exist.
Menus::Menus(QMainWindow* window)
    : QObject(window), window_(window), recentEnd_(new QAction(this)) {
    addActions(menuBar(English));
    addActions(menuBar(Russian));
    recentEnd_->setSeparator(true);
    // The separator stays hidden until showRecentFiles() gets at least one path.
    recentEnd_->setVisible(false);
    useKeys(false);
}

// Walks the menu tree, going into submenus. The recent-files entry stands for a run of consecutive
// ids from cmd::RecentFile, and an item with id 0, such as a separator or a plain submenu, gets no
// action.
void Menus::addActions(const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.isSubmenu()) addActions(item.items);
        if (item.isRecentFiles()) {
            for (int32_t i = 0; i < cmd::recentFileCount; ++i)
                addAction(cmd::RecentFile + i);
        } else if (item.id != 0) {
            addAction(item.id);
        }
    }
}

void Menus::addAction(int32_t id) {
    // The second language's menu repeats ids of the first; keeping the first action means one id
    // never has two.
    if (actions_.contains(id)) return;
    auto* a = new QAction(this);
    a->setIconVisibleInMenu(false);
    connect(a, &QAction::triggered, this, [this, id] { emit triggered(id); });
    actions_.emplace(id, a);
}

void Menus::useKeys(bool standardKeys) {
    std::map<int32_t, QList<QKeySequence>> keys;
    // One command may have several keys, so they are gathered by id first: setShortcuts() replaces
    // the whole list.
    for (const Accelerator& a : accelerators(standardKeys))
        keys[a.id].append(QKeySequence(qs(a.keys), QKeySequence::PortableText));
    for (const auto& [id, a] : actions_) {
        const auto bound = keys.find(id);
        // An action without a key in this scheme gets an empty list, which drops what the other
        // scheme bound to it.
        a->setShortcuts(bound == keys.end() ? QList<QKeySequence>() : bound->second);
        // The keys work wherever the focus is in the main window.
        a->setShortcutContext(Qt::WindowShortcut);
        if (bound != keys.end()) window_->addAction(a);
    }
}

void Menus::load(int32_t language) {
    QMenuBar* bar = window_->menuBar();
    // Clearing the bar takes the menus off it without deleting them, so they are deleted here with
    // their submenus. The command actions belong to this object and survive for the new menus.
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
        } else if (item.isRecentFiles()) {
            for (int32_t i = 0; i < cmd::recentFileCount; ++i)
                menu->addAction(action(cmd::RecentFile + i));
            menu->addAction(recentEnd_);
            menu->setToolTipsVisible(true);
            // The signal comes before the menu is shown, so a receiver can still call
            // showRecentFiles() in time.
            connect(menu, &QMenu::aboutToShow, this, &Menus::fileMenuOpening);
        } else {
            QAction* a = action(item.id);
            // The action is shared by both languages, so its text is set anew on each load.
            a->setText(qs(item.text));
            menu->addAction(a);
        }
    }
}

void Menus::showRecentFiles(const std::vector<std::string>& paths) {
    const QFontMetrics metrics = window_->fontMetrics();
    for (int32_t i = 0; i < cmd::recentFileCount; ++i) {
        QAction* a = action(cmd::RecentFile + i);
        const bool listed = static_cast<size_t>(i) < paths.size();
        a->setVisible(listed);
        if (!listed) continue;
        const QString path = QString::fromStdString(paths[static_cast<size_t>(i)]);
        QString shown = metrics.elidedText(path, Qt::ElideMiddle, recentTextWidth);
        // Doubled ampersands show as one instead of marking a mnemonic. This comes after the
        // shortening, which could otherwise cut a pair in two.
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        // The first path reads "1 path" with 1 as its mnemonic. The path is filled in last, so a
        // "%1" inside it is not taken for a placeholder.
        a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        a->setToolTip(path);
    }
    recentEnd_->setVisible(!paths.empty());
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

QMenu* Menus::menuOf(int32_t id) const {
    const QAction* a = action(id);
    if (!a) return nullptr;
    for (QMenu* top : menus_) {
        // The menu that lists the action directly is returned: for a command in a submenu that is
        // the submenu, not its top-level menu.
        if (top->actions().contains(a)) return top;
        for (QMenu* sub : top->findChildren<QMenu*>())
            if (sub->actions().contains(a)) return sub;
    }
    return nullptr;
}

} // namespace kestro
