// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/app/history.h"

namespace kestro {

// Keeps the document's states in a deque, with current_ marking the one in place: undo moves it
// towards the front, redo towards the back. record compares the drawing with the current state and
// then ignores it, takes over its capacities or appends a step, after which the limits are
// applied. A state's byte count is what it holds beyond its predecessor, so when the predecessor
// changes or goes, the count is made again and bytes_, their sum, is adjusted.
void History::clear() {
    states_.clear();
    current_ = 0;
    saved_.reset();
    bytes_ = 0;
    modified_ = false;
}

void History::start(const Document& doc) {
    clear();
    DocumentSnapshot first = takeSnapshot(doc, nullptr);
    const size_t bytes = snapshotBytes(first, nullptr);
    states_.push_back({Change::None, std::move(first), bytes});
    bytes_ = bytes;
    saved_ = states_.front().snapshot;
}

bool History::record(Change change, const Document& doc) {
    // Without a first state there is nothing to go back to, so the drawing becomes the start and
    // no step is reported.
    if (!started()) {
        start(doc);
        return false;
    }
    State& now = states_[current_];
    DocumentSnapshot next = takeSnapshot(doc, &now.snapshot);
    if (sameSnapshot(next, now.snapshot)) return false;
    if (sameDrawing(next, now.snapshot)) {
        // Only capacities grew: no step, but redo and undo keep the tables as they now are.
        const DocumentSnapshot* before = current_ > 0 ? &states_[current_ - 1].snapshot : nullptr;
        bytes_ -= now.bytes;
        now.snapshot = std::move(next);
        now.bytes = snapshotBytes(now.snapshot, before);
        bytes_ += now.bytes;
        // The next state's count was made against the snapshot just replaced, so it is made again.
        if (current_ + 1 < states_.size()) {
            State& after = states_[current_ + 1];
            bytes_ -= after.bytes;
            after.bytes = snapshotBytes(after.snapshot, &now.snapshot);
            bytes_ += after.bytes;
        }
        return false;
    }
    // The new state belongs right after the current one. With states 0 to 2 and current_ at 1,
    // state 2 goes and the new state takes its index.
    dropRedoable();
    const size_t bytes = snapshotBytes(next, &states_[current_].snapshot);
    states_.push_back({change, std::move(next), bytes});
    bytes_ += bytes;
    current_ = states_.size() - 1;
    keepWithinLimits();
    compareWithSaved();
    return true;
}

Change History::undoable() const {
    return current_ > 0 ? states_[current_].change : Change::None;
}

Change History::redoable() const {
    return current_ + 1 < states_.size() ? states_[current_ + 1].change : Change::None;
}

const DocumentSnapshot* History::undo() {
    if (current_ == 0) return nullptr;
    --current_;
    compareWithSaved();
    return &states_[current_].snapshot;
}

const DocumentSnapshot* History::redo() {
    if (current_ + 1 >= states_.size()) return nullptr;
    ++current_;
    compareWithSaved();
    return &states_[current_].snapshot;
}

void History::markSaved() {
    if (!started()) return;
    saved_ = states_[current_].snapshot;
    modified_ = false;
}

void History::forgetSaved() {
    saved_.reset();
    modified_ = true;
}

void History::setLimits(const HistoryLimits& limits) {
    limits_ = limits;
    keepWithinLimits();
}

void History::dropRedoable() {
    while (states_.size() > current_ + 1) {
        bytes_ -= states_.back().bytes;
        states_.pop_back();
    }
}

// Needs current_ > 0: at 0 this would remove the current state and wrap the unsigned index.
void History::dropOldest() {
    bytes_ -= states_.front().bytes;
    states_.pop_front();
    --current_;
    // The new first state holds what it shared with the one that went.
    State& first = states_.front();
    first.change = Change::None;
    bytes_ -= first.bytes;
    first.bytes = snapshotBytes(first.snapshot, nullptr);
    bytes_ += first.bytes;
}

void History::keepWithinLimits() {
    const auto over = [&] { return steps() > limits_.steps || bytes_ > limits_.bytes; };
    // With a limit of 2 steps and states 0 to 3, current_ at 3, state 0 goes and current_ becomes
    // 2.
    while (over() && current_ > 0)
        dropOldest();
    // Redo steps go last, and the current state never.
    while (over() && states_.size() > current_ + 1) {
        bytes_ -= states_.back().bytes;
        states_.pop_back();
    }
}

void History::compareWithSaved() {
    // Drawings are compared, not positions, so undoing back to the saved drawing clears the flag.
    // Without a saved state the flag is set.
    modified_ = !saved_ || !sameDrawing(states_[current_].snapshot, *saved_);
}

} // namespace kestro
