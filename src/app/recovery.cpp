// Recovery of the changes a journal holds, when a semester is opened.
#include <cstdio>

#include "app/change_journal.h"
#include "app/dialogs.h"
#include "app/edits.h"
#include "app/session.h"
#include "files/datafiles.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/textfile.h"
#include "records/counted.h"
#include "records/cp1250.h"
#include "records/error.h"

namespace fs = std::filesystem;

namespace {

std::string dateTimeText(JournalClock::time_point time) {
  const CalendarTime t = calendarTimeOf(time);
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", t.day, t.month, t.year, t.hour, t.minute);
  return text;
}

std::string changesText(size_t count) {
  return count > 0 ? countedNoun(count, {"neuloženú zmenu", "neuložené zmeny", "neuložených zmien"})
                   : win1250("neuložené zmeny");
}

// Makes the journal's records the session's history, one by one, as the
// user made them. Returns the number of the line it stopped at, 0 when it
// applied them all; `why` says what was wrong with that line.
size_t replay(Session& session, const std::vector<JournalRecord>& records, std::string& why) {
  UndoStack& history = session.history;
  size_t base = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const JournalRecord& record = records[i];
    const size_t line = i + 2;  // after the header
    try {
      switch (record.kind) {
        case JournalKind::Edit: {
          std::unique_ptr<Edit> edit = editFromJournal(session, record.fields);
          edit->apply();
          const EditScope scope = edit->scope();
          history.push(std::move(edit), record.time);
          session.settle(scope, Session::Show::Later);
          break;
        }
        case JournalKind::Undo:
        case JournalKind::Redo: {
          const bool undo = record.kind == JournalKind::Undo;
          if (undo ? history.position() <= base : !history.canRedo()) {
            why = win1250(undo ? "nie je čo vrátiť späť" : "nie je čo zopakovať");
            return line;
          }
          session.settle((undo ? history.undo() : history.redo()).scope(), Session::Show::Later);
          break;
        }
        case JournalKind::Snapshot: {
          if (record.fields.size() != 1) {
            why = win1250("neplatný záznam celého semestra");
            return line;
          }
          TextReader in(record.fields[0]);
          session.semester = readSemester(in);
          history.clear();
          history.forgetSavePoint();
          base = 0;
          break;
        }
      }
    } catch (const SeminarError& error) {
      why = error.what();
      return line;
    }
  }
  return 0;
}

}  // namespace

void offerRecovery(Session& session, Dialogs& dialogs) {
  const fs::path& file = session.file.name;
  const fs::path journal = journalPathOf(file);
  if (!session.semester || !fileExists(journal)) return;
  const JournalContents contents = readJournalFile(journal);
  if (contents.stamp && contents.records.empty() && contents.damagedLine == 0) {
    // Begun, but with nothing in it: nothing to offer.
    removeJournal(journal);
    return;
  }
  const auto now = JournalClock::now();
  if (!contents.stamp) {
    const fs::path aside = keepJournalAside(file, now);
    dialogs.showMessage(win1250("Denník neuložených zmien semestra ") + quotedPath(file) +
                        win1250(" je poškodený už na riadku 1, nič z neho nemožno obnoviť. Je odložený ako ") +
                        quotedPath(aside) + ".");
    return;
  }
  if (!(*contents.stamp == session.file.stamp)) {
    const fs::path aside = keepJournalAside(file, now);
    dialogs.showMessage(win1250("Denník neuložených zmien semestra ") + quotedPath(file) +
                        win1250(" patrí k inej podobe súboru: súbor sa odvtedy zmenil, preto sa zmeny neobnovili. "
                                "Denník je odložený ako ") +
                        quotedPath(aside) + ".");
    return;
  }
  const size_t count = contents.records.size();
  std::string question = win1250("Semester ");
  question += pathText(file);
  question += win1250(" má ");
  question += changesText(count);
  question += " z ";
  question += dateTimeText(count > 0 ? contents.records.back().time : now);
  question += win1250(count == 1 ? " (program sa neukončil správne). Obnoviť ju?"
                                 : " (program sa neukončil správne). Obnoviť ich?");
  if (!dialogs.askRecoverChanges(question)) {
    keepJournalAside(file, now);
    return;
  }
  std::string why;
  const size_t stoppedAt = replay(session, contents.records, why);
  session.journal.continueAt(0, session.history.size());
  session.setChanged(session.history.changedSinceSave());
  const size_t badLine = stoppedAt != 0 ? stoppedAt : contents.damagedLine;
  if (badLine == 0) return;
  // The journal on disk no longer matches the history from that line on: it
  // is kept as it is, and the changes recovered go on in a new one.
  const fs::path aside = keepJournalAside(file, now);
  session.journal.startAt(0);
  if (session.history.size() > 0 || !session.history.savePoint()) session.journal.recordSnapshot(session);
  dialogs.showMessage(
      win1250("Riadok ") + std::to_string(badLine) + win1250(" denníka zmien ") + quotedPath(journal) +
      (stoppedAt != 0 ? win1250(" nemožno použiť (") + why + ")" : win1250(" je poškodený alebo neúplný")) +
      win1250(": obnovené sú zmeny pred ním, ďalšie nie. Denník je odložený ako ") + quotedPath(aside) + ".");
}
