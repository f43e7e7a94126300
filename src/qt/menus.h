// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The main window's menu bar: one action per command id, shared with the toolbar, and
/// menus rebuilt in the interface language.
#pragma once

#include <QObject>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

namespace kestro {

struct CommandState;
struct MenuItem;

class Menus : public QObject {
    Q_OBJECT
  public:
    /// Makes the actions of every command of both menus, with the classic keys.
    explicit Menus(QMainWindow* window);

    /// Replaces the window's menu bar with the menu of the language.
    void load(int32_t language);
    /// Greys and checks the actions as the state says.
    void apply(const CommandState& state);
    /// Binds the standard keys (Ctrl+X cuts) or the classic ones (Ctrl+X exits).
    void useKeys(bool standardKeys);
    /// The File menu's list of recent documents, newest first; the first eight are shown.
    void showRecentFiles(const std::vector<std::string>& paths);

    /// The action of a command id, null for an id no menu carries.
    QAction* action(int32_t id) const;
    /// The loaded menu that holds the command, null when none does.
    QMenu* menuOf(int32_t id) const;

  signals:
    void triggered(int32_t id);
    /// The File menu is about to open: its recent list should be checked.
    void fileMenuOpening();

  private:
    void addActions(const std::vector<MenuItem>& items);
    void addAction(int32_t id);
    void fill(QMenu* menu, const std::vector<MenuItem>& items);

    QMainWindow* window_;
    std::map<int32_t, QAction*> actions_;
    QAction* recentEnd_;        ///< the separator after the recent documents, shown with them
    std::vector<QMenu*> menus_; ///< of the loaded menu bar
};

} // namespace kestro
