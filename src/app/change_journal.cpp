#include "app/change_journal.h"

#include <sstream>

#include "app/dialogs.h"
#include "app/edits.h"
#include "app/session.h"
#include "files/datafiles.h"
#include "files/file_errors.h"
#include "files/safe_save.h"
#include "files/textfile.h"
#include "records/cp1250.h"
#include "records/error.h"

namespace fs = std::filesystem;

namespace {

bool journaled(const Session& session) { return session.semester && session.file.stamp.exists; }

JournalRecord stepRecord(JournalKind kind) { return {kind, JournalClock::now(), {}}; }

std::string semesterBytes(const Semester& semester) {
  std::ostringstream bytes;
  TextWriter out(bytes);
  writeSemester(semester, out);
  return std::move(bytes).str();
}

}  // namespace

void ChangeJournal::startAt(size_t position) {
  started_ = false;
  broken_ = false;
  base_ = known_ = position;
}

void ChangeJournal::continueAt(size_t base, size_t known) {
  started_ = true;
  broken_ = false;
  base_ = base;
  known_ = known;
}

void ChangeJournal::recordEdit(Session& session) {
  const UndoStack& history = session.history;
  const size_t at = history.position() - 1;  // where the edit was pushed
  const UndoStack::Entry& entry = history.entries()[at];
  write(session, at >= base_ && at <= known_,
        {JournalKind::Edit, std::chrono::floor<std::chrono::seconds>(entry.time), entry.edit->journalFields()});
  known_ = history.position();
}

void ChangeJournal::recordUndo(Session& session) {
  write(session, session.history.position() >= base_, stepRecord(JournalKind::Undo));
}

void ChangeJournal::recordRedo(Session& session) {
  const size_t now = session.history.position();
  write(session, now > base_ && now <= known_, stepRecord(JournalKind::Redo));
}

void ChangeJournal::write(Session& session, bool expressible, const JournalRecord& record) {
  if (!journaled(session)) return;
  if (!expressible || broken_) {
    writeSnapshot(session);
    return;
  }
  const fs::path journal = journalPathOf(session.file.name);
  std::string lines;
  if (!started_) {
    // Left by nothing this run wrote: a journal kept from another run was
    // offered or kept aside when the semester was opened.
    removeJournal(journal);
    lines = journalHeader(session.file.stamp);
  }
  lines += journalLine(record);
  try {
    appendToJournal(journal, lines);
  } catch (...) {
    broken_ = true;
    throw;
  }
  started_ = true;
}

// The whole semester as its file would hold it, written in one piece in
// place of the journal: from here on the journal needs no history before.
void ChangeJournal::writeSnapshot(Session& session) {
  const fs::path journal = journalPathOf(session.file.name);
  const JournalRecord snapshot{JournalKind::Snapshot, JournalClock::now(), {semesterBytes(*session.semester)}};
  try {
    writeJournal(journal, journalHeader(session.file.stamp) + journalLine(snapshot));
  } catch (...) {
    broken_ = true;
    throw;
  }
  continueAt(session.history.position(), session.history.position());
}

void ChangeJournal::remove(const Session& session) {
  startAt(session.history.position());
  removeJournal(journalPathOf(session.file.name));
}
