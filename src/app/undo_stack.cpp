/*
 * Keeps the edits in one list with a position that splits it into applied edits and undone ones.
 * undo and redo move the position by one, goTo repeats them, and push cuts off the undone tail
 * before appending. The save point is a second position in the same list, and comparing the two
 * tells whether stored data changed.
 */
#include "app/undo_stack.h"

#include <algorithm>
#include <stdexcept>

#include "records/cp1250.h"

namespace {

// Looks at from up to but not including to; an empty range gives false.
bool anyStored(const std::vector<UndoStack::Entry>& entries, size_t from, size_t to) {
  return std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(from),
                     entries.begin() + static_cast<std::ptrdiff_t>(to),
                     [](const UndoStack::Entry& entry) { return entry.edit->changesStoredData(); });
}

}  // namespace

void UndoStack::push(std::unique_ptr<Edit> edit, Clock::time_point time) {
  // Must run before the erase, as it reads the edits about to be dropped. With position 2 and save
  // point 4, edits 2 and 3 are tested; if neither changes stored data, the save point moves to 2.
  if (savePoint_ && *savePoint_ > position_)
    savePoint_ = anyStored(entries_, position_, *savePoint_) ? std::nullopt : std::optional<size_t>(position_);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position_), entries_.end());
  entries_.push_back({std::move(edit), time});
  position_ = entries_.size();
}

void UndoStack::restore(std::vector<Entry> entries, size_t position, std::optional<size_t> savePoint) {
  if (position > entries.size() || (savePoint && *savePoint > entries.size()))
    throw std::invalid_argument("a history point past its end");
  entries_ = std::move(entries);
  position_ = position;
  savePoint_ = savePoint;
}

const Edit& UndoStack::undo() {
  if (!canUndo()) throw std::logic_error("nothing to undo");
  Edit& edit = *entries_[position_ - 1].edit;
  // Reverts before the position moves, so a throw leaves both in step.
  edit.revert();
  --position_;
  return edit;
}

const Edit& UndoStack::redo() {
  if (!canRedo()) throw std::logic_error("nothing to redo");
  Edit& edit = *entries_[position_].edit;
  edit.apply();
  ++position_;
  return edit;
}

void UndoStack::goTo(size_t position, const std::function<void(const Edit&, bool undone)>& each) {
  position = std::min(position, entries_.size());
  while (position_ > position) {
    const Edit& edit = undo();
    if (each) each(edit, true);
  }
  while (position_ < position) {
    const Edit& edit = redo();
    if (each) each(edit, false);
  }
}

std::string UndoStack::undoText() const {
  return canUndo() ? win1250("Späť: ") + entries_[position_ - 1].edit->label() : win1250("Späť");
}

std::string UndoStack::redoText() const {
  return canRedo() ? win1250("Znova: ") + entries_[position_].edit->label() : win1250("Znova");
}

bool UndoStack::changedSinceSave() const {
  if (!savePoint_) return true;
  // Ordering the two ends covers both directions: save point 3 and position 1 test edits 1 and 2.
  return anyStored(entries_, std::min(*savePoint_, position_), std::max(*savePoint_, position_));
}

void UndoStack::clear() {
  entries_.clear();
  position_ = 0;
  savePoint_ = 0;
}
