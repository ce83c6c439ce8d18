#pragma once
// The session's journal of changes on disk (files/journal.h): every edit,
// undo and redo of the history goes into it the moment it is done, so that
// a new run can make the same history again after a crash.
//
// The journal holds what happened since the semester's file last matched
// the data: it starts at the history's point that the file holds (read or
// saved) and replays from there. An undo or redo that reaches an edit the
// journal does not hold (one made before the last save, or a redo of an
// edit undone before it) cannot be replayed from the file; the journal is
// then written anew as the whole semester at that moment, and continues
// from there. A failed append leaves the journal short of a step; the next
// step writes it anew the same way.
//
// Only a semester that has a file is journaled: a new one from its first
// save on.

#include <cstddef>
#include <filesystem>
#include <string>

#include "app/undo_stack.h"
#include "files/journal.h"

class Session;
class Dialogs;

class ChangeJournal {
 public:
  // The file holds the data at the history's point `position`: the next
  // step begins a new journal.
  void startAt(size_t position);
  // The history's point holds what the journal on disk, just replayed,
  // describes: the journal goes on from there.
  void continueAt(size_t base, size_t known);

  // After the history pushed an edit, undid or redid one.
  void recordEdit(Session& session);
  void recordUndo(Session& session);
  void recordRedo(Session& session);

  // Writes the journal anew as the semester as it is now.
  void recordSnapshot(Session& session) { writeSnapshot(session); }

  // Removes the journal of the session's file, when there is one.
  void remove(const Session& session);

 private:
  // Appends the line, with the header first in a new journal; or writes the
  // journal anew as the whole semester when `expressible` is false.
  void write(Session& session, bool expressible, const JournalRecord& record);
  void writeSnapshot(Session& session);

  bool started_ = false;  // the journal on disk has its header
  bool broken_ = false;   // an append failed: the journal is short of a step
  size_t base_ = 0;       // the history's point the journal starts at
  size_t known_ = 0;      // the journal holds the history's edits [base_, known_)
};

// Offered when a semester was opened: a journal beside its file means the
// program ended without saving. Asks whether to restore the changes and
// replays them, or keeps the journal aside; a journal that does not belong
// to the file as it is now, or that is damaged, is kept aside with a
// message saying why and where. The session shows the semester afterwards.
void offerRecovery(Session& session, Dialogs& dialogs);
