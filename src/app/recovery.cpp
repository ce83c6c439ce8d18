// Recovery of the changes a journal holds, when a semester is opened.
#include <cstdio>
#include <sstream>

#include "app/change_journal.h"
#include "app/dialogs.h"
#include "app/edits.h"
#include "app/session.h"
#include "files/content_hash.h"
#include "files/datafiles.h"
#include "files/file_stamp.h"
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

// Nothing of it reaches the screen.
class NoDisplay final : public DisplaySink {
 public:
  void setPanel(StatusPanel, const std::string&) override {}
  void setProgress(int32_t, int32_t) override {}
  void setLine(int32_t, std::string_view) override {}
  void addLine(std::string_view) override {}
  void deleteLine(int32_t) override {}
  void clearLines() override {}
  void enableSemesterControls() override {}
  void disableSemesterControls() override {}
  void showChanged(bool) override {}
  void showStatus(const std::string&) override {}
  void showViewSettings(const ViewSettings&) override {}
};

// Whether the file already holds every change of a journal made for
// another version of it: a save that was stopped between putting the file
// in place and removing the journal. That save kept the version the
// journal belongs to as NAME.bak; the journal replayed on it gives the file
// as it is now.
bool fileHoldsEveryChange(const Session& session, const JournalContents& contents) {
  if (contents.damagedLine != 0) return false;
  const fs::path backup = fs::path(session.file.name) += ".bak";
  try {
    if (!fileExists(backup)) return false;
    SemesterFile before = readSemesterFile(backup);
    if (!sameContent(before.stamp, *contents.stamp)) return false;
    NoDisplay nowhere;
    Session replayed(nowhere);
    replayed.schools = session.schools;
    replayed.semester = std::move(before.semester);
    std::string why;
    if (replay(replayed, contents.records, why) != 0) return false;
    std::ostringstream bytes;
    TextWriter out(bytes);
    writeSemester(*replayed.semester, out);
    const std::string written = std::move(bytes).str();
    return written.size() == session.file.stamp.size && contentHash(written) == session.file.stamp.hash;
  } catch (const SeminarError&) {
    return false;
  }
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
  if (contents.wholeLines < 2) {
    // Its first append, which writes the header and the first change
    // together, never reached the disk whole (a crash in it, a full disk):
    // no change was ever confirmed into it.
    removeJournal(journal);
    dialogs.showMessage(win1250("Denník neuložených zmien semestra ") + quotedPath(file) +
                        win1250(" je prázdny alebo neúplný už od prvého zápisu: žiadna potvrdená zmena sa "
                                "nestratila. Denník je odstránený."));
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
  // The content decides, not the time: a backup or sync tool that only
  // touches the file leaves the journal its own.
  if (!sameContent(*contents.stamp, session.file.stamp) && fileHoldsEveryChange(session, contents)) {
    removeJournal(journal);
    dialogs.showMessage(win1250("Súbor semestra ") + quotedPath(file) +
                        win1250(" už obsahuje všetky zmeny z denníka neuložených zmien (posledné uloženie sa "
                                "skončilo tesne pred jeho odstránením): nič sa nestratilo. Denník je odstránený."));
    return;
  }
  if (!sameContent(*contents.stamp, session.file.stamp)) {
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
