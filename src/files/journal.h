#pragma once
// The journal of changes: a file beside the semester that receives every
// confirmed change, undo and redo as one line, written through to the disk
// before the change's dialog closes, so that a crash loses nothing
// confirmed. A save that succeeds removes it; a start that finds it offers
// the changes back. The format (docs/file-formats.md):
//
//   header:  seminar-journal;1;EXISTS;SIZE;TIME;HASH;CHECK
//   records: KIND;SECONDS;FIELD;...;CHECK
//
// EXISTS/SIZE/TIME/HASH are the stamp of the semester file the changes
// apply to; KIND is E (a change made), U (undone), R (redone) or S (the
// whole semester as its file would hold it, from which the lines after it
// go on); SECONDS the time since
// 1970-01-01 UTC; the fields are a change's own, Windows-1250. A byte that
// would break the line (";", "\", control bytes) is written as "\" and two
// hex digits. CHECK is the CRC-32 of the line before it, in eight hex
// digits; every line ends in CR LF.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_stamp.h"

enum class JournalKind : char {
  Edit = 'E',
  Undo = 'U',
  Redo = 'R',
  // The whole semester, one field in the bytes of its file: an undo or redo
  // reached a change the journal does not hold, and the journal goes on
  // from the semester as it is then.
  Snapshot = 'S',
};

using JournalClock = std::chrono::system_clock;

struct JournalRecord {
  JournalKind kind = JournalKind::Edit;
  JournalClock::time_point time{};  // whole seconds
  std::vector<std::string> fields;  // empty for Undo and Redo
  friend bool operator==(const JournalRecord&, const JournalRecord&) = default;
};

// What a journal holds, as far as it could be read.
struct JournalContents {
  // The stamp of the semester file the records apply to; nothing when the
  // header itself is damaged, and then there are no records.
  std::optional<FileStamp> stamp;
  std::vector<JournalRecord> records;
  // The line (counted from 1, the header being line 1) at which reading
  // stopped because it was damaged or cut short; 0 when the journal was read
  // to its end.
  size_t damagedLine = 0;
  // How many lines were whole (ended in CR LF), sound or not: fewer than
  // two, and no change was ever confirmed into it (the first append writes
  // the header and the first change together).
  size_t wholeLines = 0;
};

// The lines as written, CR LF included.
std::string journalHeader(const FileStamp& stamp);
std::string journalLine(const JournalRecord& record);

// A line of any body with its check and end, as the two above end theirs:
// for checking the reader on lines that are whole but not well formed.
std::string sealedJournalLine(std::string_view body);

// Reads every line that is whole and sound, in order, and stops at the
// first that is not: cut short (no CR LF), its check not matching, an
// unknown kind, a bad escape or number. A stream that fails raises a
// FileError of ReadError.
JournalContents readJournal(std::istream& in);

// The journal of a semester file: ".NAME.journal" beside it.
std::filesystem::path journalPathOf(const std::filesystem::path& semesterFile);
// Appends lines made by journalHeader and journalLine, durably (see
// appendDurably).
void appendToJournal(const std::filesystem::path& journal, std::string_view lines);
// Writes the journal anew with these bytes, in one piece (writeFile).
void writeJournal(const std::filesystem::path& journal, std::string_view bytes);
// Both give a journal the permissions of its semester file from its
// creation on, never those of a new file: it holds the same people.
// Reads the journal file; FileError when it cannot be read.
JournalContents readJournalFile(const std::filesystem::path& journal);
// Removes the journal; nothing when there is none. A journal that cannot be
// removed raises a FileError of AccessDenied.
void removeJournal(const std::filesystem::path& journal);
// Renames the journal of the semester file NAME to
// "NAME.YYYY-MM-DD_HH-MM-SS.journal" beside it, the local time `when`, not
// hidden, so that it is never lost silently and the user can find it; a
// second one in the same second gets "-2", "-3"... after the time. Returns
// the new path; a rename that fails raises a FileError of AccessDenied.
std::filesystem::path keepJournalAside(const std::filesystem::path& semesterFile, JournalClock::time_point when);

// A point of time in the local time zone, for names and messages.
struct CalendarTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};
CalendarTime calendarTimeOf(JournalClock::time_point time);
