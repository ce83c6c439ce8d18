#pragma once
// The history of this session's changes: the edits made, in order, and the
// point the semester stands at now. The edits before the point are applied,
// those after it were undone and can be redone until a new edit drops them.
//
// The save point is the place in the history whose stored data the file
// holds. The semester counts as changed when an edit that changes stored
// data lies between the save point and now, in either direction: a camp
// mark made or undone after a save leaves the semester unchanged, and
// undoing back to the save point over points and camp marks alike makes it
// unchanged again. When a new edit drops the redo part that held the save
// point, the save point stays reachable only if the dropped edits between
// it and now were all camp marks (the stored data then matches now);
// otherwise no place of the history matches the file any more and the
// semester stays changed until it is saved.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/edit.h"

class UndoStack {
 public:
  using Clock = std::chrono::system_clock;
  struct Entry {
    std::unique_ptr<Edit> edit;
    Clock::time_point time;  // when it was first made
  };

  // Takes an edit that has just been applied; the redo part goes.
  void push(std::unique_ptr<Edit> edit, Clock::time_point time = Clock::now());
  // Takes the history as it was (a journal read back): the edits in order,
  // the first `position` of them applied to the data, the rest undone; the
  // save point at `savePoint`. Nothing is applied or reverted.
  void restore(std::vector<Entry> entries, size_t position, std::optional<size_t> savePoint);

  bool canUndo() const { return position_ > 0; }
  bool canRedo() const { return position_ < entries_.size(); }
  // Reverts or applies again the edit next to the point and moves the point
  // past it; returns that edit. Only when canUndo or canRedo. An edit that
  // throws leaves the point where it was.
  const Edit& undo();
  const Edit& redo();
  // Undoes or redoes until the point is `position` (0..size), calling each
  // with every edit as it is undone (true) or redone (false).
  void goTo(size_t position, const std::function<void(const Edit&, bool undone)>& each = {});

  // "Späť: <label>" and "Znova: <label>", Windows-1250; just "Späť" and
  // "Znova" when there is nothing to undo or redo.
  std::string undoText() const;
  std::string redoText() const;

  // The data now is what the file holds.
  void markSaved() { savePoint_ = position_; }
  // No place of the history is what the file holds (a semester read back
  // with changes not in the history).
  void forgetSavePoint() { savePoint_.reset(); }
  bool changedSinceSave() const;
  std::optional<size_t> savePoint() const { return savePoint_; }

  // Empty, the save point at the start.
  void clear();

  size_t size() const { return entries_.size(); }
  size_t position() const { return position_; }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  size_t position_ = 0;
  std::optional<size_t> savePoint_ = 0;
};
