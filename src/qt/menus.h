// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The main window's menu bar: one action per command id, shared with the toolbar, and
/// menus rebuilt in the interface language.
#pragma once

#include <QObject>

#include <cstdint>
#include <map>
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
    /// Makes the actions of every command of both menus, with their accelerators.
    explicit Menus(QMainWindow* window);

    /// Replaces the window's menu bar with the menu of the language.
    void load(int32_t language);
    /// Greys and checks the actions as the state says.
    void apply(const CommandState& state);

    /// The action of a command id, null for an id no menu carries.
    QAction* action(int32_t id) const;

  signals:
    void triggered(int32_t id);

  private:
    void addActions(const std::vector<MenuItem>& items);
    void fill(QMenu* menu, const std::vector<MenuItem>& items);

    QMainWindow* window_;
    std::map<int32_t, QAction*> actions_;
    std::vector<QMenu*> menus_; ///< of the loaded menu bar
};

} // namespace kestro
