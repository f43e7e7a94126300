// SPDX-License-Identifier: GPL-3.0-or-later
/// @brief The undo history of one document: its states from the one it came in with, each
/// after a named step, the place undo and redo have reached, and the state last saved.
#pragma once

#include "core/canvas/edit_result.h"
#include "core/model/document_snapshot.h"

#include <cstddef>
#include <deque>
#include <optional>

namespace kestro {

/// Steps that can be undone at most, whatever the memory allows.
inline constexpr size_t maxUndoSteps = 1000;

struct HistoryLimits {
    size_t bytes = size_t{256} << 20; ///< memory of the states together
    size_t steps = maxUndoSteps;      ///< steps that can be undone
};

class History {
  public:
    /// Forgets every state; the next one taken is where the document starts, and saved.
    void clear();
    /// Whether the document's first state is taken.
    bool started() const { return !states_.empty(); }
    /// The first state: the document as it came, which counts as saved.
    void start(const Document& doc);

    /// After a step of the kind: the drawing becomes the current state, and the states that
    /// could be redone go. When the drawing equals the current state nothing is recorded; when
    /// only its capacities differ, the current state takes them without a step. The oldest
    /// steps go while the limits are exceeded. True when a step was recorded.
    bool record(Change change, const Document& doc);

    /// The step undo or redo would take, Change::None when there is none.
    Change undoable() const;
    Change redoable() const;
    /// Goes one step back or forward and returns the state to put in place; null, staying,
    /// when there is no step.
    const DocumentSnapshot* undo();
    const DocumentSnapshot* redo();

    /// The current state is the one saved.
    void markSaved();
    /// No state is the one saved: the drawing counts as modified in every state.
    void forgetSaved();
    /// The current state's drawing differs from the saved one.
    bool modified() const { return modified_; }

    void setLimits(const HistoryLimits& limits);
    size_t steps() const { return states_.empty() ? 0 : states_.size() - 1; }
    size_t bytes() const { return bytes_; }

  private:
    struct State {
        Change change; ///< the step that led here; None for the first state
        DocumentSnapshot snapshot;
        size_t bytes; ///< what this state holds beyond what it shares with the one before
    };

    void dropRedoable();
    void dropOldest();
    void keepWithinLimits();
    void compareWithSaved();

    std::deque<State> states_;
    size_t current_ = 0;
    std::optional<DocumentSnapshot> saved_; ///< kept when its step has gone too
    size_t bytes_ = 0;
    bool modified_ = false;
    HistoryLimits limits_;
};

} // namespace kestro
