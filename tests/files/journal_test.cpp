/*
 * Checks the journal's byte format, how its reader stops at damage, the operations on a journal
 * file and the lock on a semester. The format tests build a journal in memory: sampleStamp and
 * sampleRecords go through journalOf to bytes, read parses them, and the result is compared with
 * the front part of the same records that firstOf cuts out. The file tests work in a ScratchFolder
 * on the path journalPathOf gives, and append the header before a record. The lock test takes,
 * moves and releases one lock in a fixed order, where later checks depend on who holds it at that
 * point.
 */
#include "files/journal.h"
#include "files/semester_lock.h"
#include "files/file_read.h"
#include "files/safe_save.h"

#include <gtest/gtest.h>

#include <sstream>

#include "files/file_errors.h"
#include "records/error.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;

// Whole seconds, as a journal line stores them. The lines expected below spell this number out, so
// the two change together.
const JournalClock::time_point kTime{1765851494s};

// The tick count is negative and the last value is above the signed 64-bit range, so a lost sign
// or a signed parse would show in the round trip.
FileStamp sampleStamp() {
  return FileStamp{true, 12345, fs::file_time_type(fs::file_time_type::duration(-4787654321987654321)),
                   0xFEDCBA9876543210ull};
}

// Every kind of record; fields holding every byte that could break a line.
std::vector<JournalRecord> sampleRecords() {
  std::string everyByte;
  // The counter is an int because a one-byte counter could never reach 256 and the loop would not
  // end.
  for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  return {
      {JournalKind::Edit, kTime, {"body", "12", "1", "5;-;3", "a\\b\r\nc"}},
      {JournalKind::Undo, kTime + 1s, {}},
      {JournalKind::Redo, kTime + 2s, {}},
      {JournalKind::Snapshot, kTime, {everyByte}},
      {JournalKind::Edit, kTime, {"vymazanie", ""}},
      {JournalKind::Edit, kTime + 3s, {"\x1A", "\x8A\x9A\xFF"}},
  };
}

std::string journalOf(const FileStamp& stamp, const std::vector<JournalRecord>& records) {
  std::string bytes = journalHeader(stamp);
  for (const JournalRecord& record : records) bytes += journalLine(record);
  return bytes;
}

JournalContents read(const std::string& bytes) {
  std::istringstream in(bytes);
  return readJournal(in);
}

// count may be 0, which gives an empty list, but must not exceed records.size().
std::vector<JournalRecord> firstOf(const std::vector<JournalRecord>& records, size_t count) {
  return {records.begin(), records.begin() + static_cast<std::ptrdiff_t>(count)};
}

TEST(JournalTest, RecordsAndStampComeBackAsWritten) {
  for (const FileStamp& stamp : {sampleStamp(), FileStamp{}}) {
    const JournalContents contents = read(journalOf(stamp, sampleRecords()));
    EXPECT_EQ(contents.stamp, stamp);
    EXPECT_EQ(contents.records, sampleRecords());
    // Damaged lines count from 1, so 0 means that the journal was read to its end.
    EXPECT_EQ(contents.damagedLine, 0u);
  }
}

// The bytes a journal holds are read again by a later run, perhaps of a
// newer program: they are fixed.
TEST(JournalTest, LinesAreWrittenInTheDocumentedForm) {
  EXPECT_EQ(journalHeader(sampleStamp()),
            "seminar-journal;1;1;12345;-4787654321987654321;FEDCBA9876543210;44F828F2\r\n");
  // A semicolon, backslash, CR or LF inside a field becomes a backslash and its two hex digits,
  // ";" giving \3B, so a bare ";" is always a separator and a bare line end always ends the
  // record.
  EXPECT_EQ(journalLine({JournalKind::Edit, kTime, {"body", "a;b\\c\r\n"}}),
            "E;1765851494;body;a\\3Bb\\5Cc\\0D\\0A;D11FA549\r\n");
  // With no fields, the closing hex value follows the time directly, with no empty field between.
  EXPECT_EQ(journalLine({JournalKind::Undo, kTime, {}}), "U;1765851494;65F3AA88\r\n");
}

// Power may fail at any byte of the last append.
TEST(JournalTest, ACutLastLineStopsTheReadingThere) {
  const std::vector<JournalRecord> records = sampleRecords();
  const std::string before = journalOf(sampleStamp(), firstOf(records, records.size() - 1));
  const std::string last = journalLine(records.back());
  for (size_t cut = 0; cut < last.size(); ++cut) {
    SCOPED_TRACE(cut);
    const JournalContents contents = read(before + last.substr(0, cut));
    EXPECT_EQ(contents.records, firstOf(records, records.size() - 1));
    EXPECT_EQ(contents.damagedLine, cut == 0 ? 0u : records.size() + 1);
  }
}

TEST(JournalTest, ADamagedLineStopsTheReadingThere) {
  const std::vector<JournalRecord> records = sampleRecords();
  const std::string header = journalHeader(sampleStamp());
  const std::string second = journalLine(records[1]);
  struct Case {
    const char* name;
    size_t at;            // where in the journal the damage is
    std::string replace;  // what replaces the byte there ("" removes it)
    size_t damagedLine;
    size_t recordsRead;
  };
  // Skips "E;1" and so lands on the second digit of the time.
  const size_t inFirstRecord = header.size() + 3;
  const size_t inSecondRecord = header.size() + journalLine(records[0]).size() + 2;
  const Case cases[] = {
      {"a byte of the header changed", 5, "X", 1, 0},
      {"the header's end lost", header.size() - 1, "", 1, 0},
      {"a byte of a record changed", inFirstRecord, "\x01", 2, 0},
      {"a line end in the middle of a record", inSecondRecord, "\r\n", 3, 1},
      {"a lone CR in a record", inSecondRecord, "\r", 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string bytes = journalOf(sampleStamp(), records);
    bytes.replace(c.at, 1, c.replace);
    const JournalContents contents = read(bytes);
    EXPECT_EQ(contents.damagedLine, c.damagedLine);
    EXPECT_EQ(contents.records, firstOf(records, c.recordsRead));
    EXPECT_EQ(contents.stamp.has_value(), c.damagedLine > 1);
  }
  EXPECT_EQ(read("").damagedLine, 1u) << "a journal whose header never reached the disk";
  EXPECT_EQ(read(header + "junk\r\n").damagedLine, 2u);
}

TEST(JournalTest, AStreamThatFailsIsAReadError) {
  std::istringstream in(journalOf(sampleStamp(), sampleRecords()));
  // The bytes are intact, so the error can only come from the stream's state. It must not pass for
  // a damaged or short journal.
  in.setstate(std::ios::badbit);
  try {
    readJournal(in);
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_EQ(error.problem(), FileProblem::ReadError);
  }
}

TEST(JournalFileTest, LiesHiddenBesideTheSemester) {
  EXPECT_EQ(journalPathOf(fs::path("data") / "zoln.csv"), fs::path("data") / ".zoln.csv.journal");
  // The dot goes in front of the full name, extension included, and letters outside ASCII stay as
  // they are.
  EXPECT_EQ(journalPathOf(utf8Path("čísla.csv")), utf8Path(".čísla.csv.journal"));
}

TEST(JournalFileTest, AppendsAddUpAndRemovingEndsIt) {
  ScratchFolder dir;
  const fs::path journal = journalPathOf(dir / "zoln.csv");
  const std::vector<JournalRecord> records = sampleRecords();
  appendToJournal(journal, journalHeader(sampleStamp()) + journalLine(records[0]));
  appendToJournal(journal, journalLine(records[1]));
  const JournalContents contents = readJournalFile(journal);
  EXPECT_EQ(contents.records, firstOf(records, 2));
  removeJournal(journal);
  EXPECT_FALSE(fileExists(journal));
  EXPECT_NO_THROW(removeJournal(journal)) << "no journal is nothing to remove";
}

TEST(JournalFileTest, AFailedAppendLeavesTheJournalAsItWas) {
  ScratchFolder dir;
  const fs::path journal = journalPathOf(dir / "zoln.csv");
  const std::string first = journalHeader(sampleStamp()) + journalLine(sampleRecords()[0]);
  appendToJournal(journal, first);
  // The first append is done before the seam is set, so only the second one meets the full disk. A
  // failure at Write or Sync comes after the file was opened, and still no part of the new line
  // may stay in it.
  for (const SaveStep step : {SaveStep::Open, SaveStep::Write, SaveStep::Sync}) {
    ScopedSaveTestSeam seam({step, ENOSPC});
    try {
      appendToJournal(journal, journalLine(sampleRecords()[1]));
      // Does not leave the test, so the file's bytes are still compared and the remaining steps
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
      EXPECT_EQ(error.problem(), FileProblem::DiskFull);
      EXPECT_EQ(error.file(), journal);
    }
    EXPECT_EQ(readBytes(journal), first);
  }
}

TEST(JournalFileTest, KeptAsideUnderADatedVisibleName) {
  ScratchFolder dir;
  const fs::path semester = dir / "zoln.csv";
  std::vector<fs::path> aside;
  // Both rounds use kTime, so the second name collides with the first and must get a suffix
  // instead of replacing the journal kept before.
  for (const std::string bytes : {"first", "second"}) {
    writeBytes(journalPathOf(semester), bytes);
    aside.push_back(keepJournalAside(semester, kTime));
    EXPECT_FALSE(fileExists(journalPathOf(semester)));
    EXPECT_EQ(readBytes(aside.back()), bytes);
  }
  // zoln.csv.YYYY-MM-DD_HH-MM-SS.journal
  const std::string name = utf8Text(aside[0].filename());
  std::string shape = name;
  for (char& c : shape)
    if (c >= '0' && c <= '9') c = '9';
  // Only the shape is compared, so the test holds in whatever time zone the name is written.
  EXPECT_EQ(shape, "zoln.csv.9999-99-99_99-99-99.journal") << name;
  // stem() drops just the final ".journal", so "-2" is expected right after the seconds.
  EXPECT_EQ(utf8Text(aside[1].filename()), utf8Text(aside[0].stem()) + "-2.journal");
  EXPECT_EQ(aside[0].parent_path(), dir.path());
}

}  // namespace

// A running copy holds its semester; the lock is this process's alone,
// also against a second take of its own, and free again once let go.
TEST(SemesterLockTest, OneHolderAtATime) {
  ScratchFolder dir;
  const fs::path semester = dir / "zoln.csv";
  writeWholeFile(semester, "x\r\n");
  SemesterLock first = SemesterLock::take(semester);
  EXPECT_EQ(first.state(), SemesterLock::State::Held);
  EXPECT_TRUE(first.mayOpen());
  EXPECT_TRUE(fs::exists(lockPathOf(semester)));
  EXPECT_EQ(lockPathOf(semester).filename(), ".zoln.csv.lock");
#ifndef _WIN32
  EXPECT_EQ(fs::status(lockPathOf(semester)).permissions(), fs::status(semester).permissions());
#endif
  // A refused take returns at once with an object that tells so; it does not throw.
  const SemesterLock second = SemesterLock::take(semester);
  EXPECT_TRUE(second.heldElsewhere());
  EXPECT_FALSE(second.mayOpen());
  SemesterLock moved = std::move(first);
  // The lock travels with the move: the source holds nothing, yet the next take is still refused
  // because moved holds it.
  EXPECT_EQ(first.state(), SemesterLock::State::None);
  EXPECT_TRUE(SemesterLock::take(semester).heldElsewhere());
  moved.release();
#ifndef _WIN32
  EXPECT_FALSE(fs::exists(lockPathOf(semester))) << "nothing left behind on POSIX";
#endif
  // The temporary lock lets go at the end of this statement.
  EXPECT_EQ(SemesterLock::take(semester).state(), SemesterLock::State::Held);
  // A folder where no lock can be made leaves the semester as it was before locks.
  EXPECT_EQ(SemesterLock::take(dir / "missing" / "zoln.csv").state(), SemesterLock::State::Unavailable);
}
