// The texts of failures of files: every failure the user can meet reaches
// one of the table's texts and names the file.
#include "files/file_errors.h"

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/datafiles.h"
#include "files/file_stamp.h"
#include "files/safe_save.h"
#include "records/cp1250.h"
#include "support/sample_semester.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// The error an action raised, or nothing.
std::optional<FileError> ErrorOf(const std::function<void()>& action) {
  // Catches FileError alone: an exception of another type passes through and fails the calling
  // test, so it can't be taken for "no error".
  try {
    action();
  } catch (const FileError& error) {
    // Returned as a copy, since the caught object ends with the handler.
    return error;
  }
  return std::nullopt;
}

}  // namespace

// The texts as the user reads them (here in UTF-8), with the short English
// ones kept in parentheses where the program showed them before.
TEST(FileErrors, TheTextsSpeakSlovakAndNameTheFile) {
  // The path has a folder and a letter outside ASCII, so the texts must show the whole path and
  // convert it. The expected name is derived from the path, not typed out, because the separator
  // differs between platforms.
  const fs::path file = fs::path("data") / utf8Path("jeseň.csv");
  const std::string name = "'" + utf8Text(file) + "'";
  const std::string backup = "'" + utf8Text(file) + ".bak'";
  struct Case {
    FileProblem problem;
    std::string detail;
    // 0 in the cases whose text mentions no record.
    size_t record;
    // Expected in UTF-8, while text() gives Windows-1250 and is converted before the comparison. A
    // detail that holds Slovak letters must go in as Windows-1250 too, hence win1250() in the
    // backup case.
    std::string text;
  };
  const Case cases[] = {
      {FileProblem::NotFound, "", 0, "Súbor " + name + " neexistuje (File not found)."},
      {FileProblem::InvalidName, "", 0, "Neplatný názov súboru " + name + " (Invalid filename)."},
      {FileProblem::NoFolder, "", 0, "Priečinok súboru " + name + " neexistuje (Invalid filename)."},
      {FileProblem::AccessDenied, "", 0, "Prístup k súboru " + name + " bol zamietnutý (File access denied)."},
      {FileProblem::DiskFull, "", 0, "Disk je plný pri zápise " + name + " (Disk full)."},
      {FileProblem::ReadError, "", 0, "Chyba pri čítaní súboru " + name + " (Disk read error)."},
      {FileProblem::WriteError, "", 0, "Chyba pri zápise súboru " + name + " (Disk write error)."},
      {FileProblem::Folder, "", 0, name + " je priečinok, nie súbor."},
      {FileProblem::Fifo, "", 0, name + " je rúra (FIFO), nie súbor."},
      {FileProblem::Device, "", 0, name + " je zariadenie, nie súbor."},
      {FileProblem::NotRegular, "", 0, name + " nie je obyčajný súbor."},
      {FileProblem::NotSemesterFile, "", 0,
       "Súbor " + name + " nie je súbor semestra: v jeho prvom megabajte nie je ani jeden koniec riadku."},
      {FileProblem::NotANumber, "x7", 12,
       "Záznam 12 v súbore " + name + ": 'x7' nie je celé číslo ('x7' is not a valid integer value)."},
      // A brace in the user's bytes is no placeholder.
      {FileProblem::NotANumber, "{file}", 3,
       "Záznam 3 v súbore " + name + ": '{file}' nie je celé číslo ('{file}' is not a valid integer value)."},
      {FileProblem::BackupFailed, win1250(backup + " je priečinok, nie súbor."), 0,
       "Záložku " + backup + " súboru " + name + " nemožno vytvoriť: " + backup + " je priečinok, nie súbor."},
  };
  for (const Case& c : cases) {
    // The backup path is passed in every case, though only the BackupFailed text shows it, so the
    // other texts must leave it out. The += appends to the name itself (jeseň.csv becomes
    // jeseň.csv.bak) and changes a temporary copy, not file.
    const FileError error(c.problem, file, c.detail, c.record, fs::path(file) += ".bak");
    EXPECT_EQ(cp1250ToUtf8(error.text()), c.text);
  }
  // A field cut for the message, a record without a file.
  EXPECT_EQ(cp1250ToUtf8(FileError(FileProblem::NotANumber, {}, std::string(100, 'x'), 2).text()),
            "Záznam 2: '" + std::string(kQuotedTextLimit, 'x') + "…' nie je celé číslo ('" +
                std::string(kQuotedTextLimit, 'x') + "…' is not a valid integer value).");
  // A reader that learns the file later names it, and keeps a file named.
  const FileError alone(FileProblem::ReadError);
  EXPECT_EQ(alone.inFile(file).text(), FileError(FileProblem::ReadError, file).text());
  // The first name wins: the second inFile must not replace it with other.csv.
  EXPECT_EQ(alone.inFile(file).inFile("other.csv").file(), file);
}

// Every way a read or a write of a file can fail reaches a text of the
// table, with the file the user named in it.
TEST(FileErrors, EveryFailureOfAFileNamesItWithATextOfTheTable) {
  ScratchFolder dir;
  fs::create_directory(dir / "folder");
  writeBytes(dir / "ok.csv", kSemester);
  // Good records come first, so the failure arises in the middle of reading, at the x7 that stands
  // where a number belongs.
  writeBytes(dir / "bad.csv", std::string(kSemester) + "A;B;x7\r\n");
  // Exactly the length at which a missing line end is refused; one byte less would be read as a
  // record.
  writeBytes(dir / "zeros.csv", std::string(kLineEndWithin, '\0'));
  // A folder in the place of the backup makes the save of blocked.csv fail before the file is
  // replaced.
  fs::create_directory(dir / "blocked.csv.bak");
  writeBytes(dir / "blocked.csv", "old");
  const bool fifo = makeFifo(dir / "fifo.csv");
  const Semester empty;
  struct Case {
    const char* what;
    std::function<void()> action;
    FileProblem problem;
    fs::path file;
  };
  // Builds an action whose save fails at the given step. The seam lives inside the returned
  // lambda, so it acts during that one save and is gone before the next case. step and error are
  // captured by value because they end when withSeam returns; dir outlives the cases and may be
  // held by reference.
  auto withSeam = [&](SaveStep step, int error) {
    return [&, step, error] {
      ScopedSaveTestSeam seam({.failingStep = step, .error = error});
      writeWholeFile(dir / "ok.csv", "new", {.keepBackup = true});
    };
  };
  // Nothing runs while the list is built; each action is called in the loop below. The files it
  // needs must therefore stay as they are until then.
  std::vector<Case> cases = {
      {"missing", [&] { readSemesterFile(dir / "none.csv"); }, FileProblem::NotFound, dir / "none.csv"},
      {"no folder", [&] { readSemesterFile(dir / "no" / "x.csv"); }, FileProblem::NoFolder, dir / "no" / "x.csv"},
      {"a folder read", [&] { readSemesterFile(dir / "folder"); }, FileProblem::Folder, dir / "folder"},
      {"a folder read whole", [&] { loadSchoolFile(dir / "folder"); }, FileProblem::Folder, dir / "folder"},
      {"a folder stamped", [&] { fileStamp(dir / "folder"); }, FileProblem::Folder, dir / "folder"},
      {"a bad record", [&] { readSemesterFile(dir / "bad.csv"); }, FileProblem::NotANumber, dir / "bad.csv"},
      {"no line end", [&] { readSemesterFile(dir / "zeros.csv"); }, FileProblem::NotSemesterFile, dir / "zeros.csv"},
      {"a folder written", [&] { saveSemesterFile(empty, dir / "folder"); }, FileProblem::Folder, dir / "folder"},
      {"written to no folder", [&] { saveSemesterFile(empty, dir / "no" / "x.csv"); }, FileProblem::NoFolder,
       dir / "no" / "x.csv"},
      {"disk full", withSeam(SaveStep::Write, ENOSPC), FileProblem::DiskFull, dir / "ok.csv"},
      {"write error", withSeam(SaveStep::Sync, EIO), FileProblem::WriteError, dir / "ok.csv"},
      {"refused", withSeam(SaveStep::Open, EACCES), FileProblem::AccessDenied, dir / "ok.csv"},
      {"rename refused", withSeam(SaveStep::Rename, EXDEV), FileProblem::AccessDenied, dir / "ok.csv"},
      {"backup blocked", [&] { saveSemesterFile(empty, dir / "blocked.csv"); }, FileProblem::BackupFailed,
       dir / "blocked.csv"},
  };
  // Opening a FIFO for reading normally waits for a writer, so a reader that didn't check the
  // file's type first could hang here. Where none can be made the case is left out.
  if (fifo)
    cases.push_back({"a FIFO", [&] { readSemesterFile(dir / "fifo.csv"); }, FileProblem::Fifo, dir / "fifo.csv"});
#ifdef __linux__
  // /dev/zero never ends, so the type behind the link has to be checked. The error must still name
  // the link, zero.csv, and not its target.
  fs::create_symlink("/dev/zero", dir / "zero.csv");
  cases.push_back(
      {"a link to a device", [&] { readSemesterFile(dir / "zero.csv"); }, FileProblem::Device, dir / "zero.csv"});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<FileError> error = ErrorOf(c.action);
    // An ASSERT, because the lines below dereference error; a failure here ends the whole test,
    // with the later cases unrun.
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->problem(), c.problem) << cp1250ToUtf8(error->text());
    EXPECT_EQ(error->file(), c.file);
    // Rebuilds the text from the error's own parts but with the expected file, so a message put
    // together elsewhere, or about another path such as the temporary file, doesn't match.
    EXPECT_EQ(error->text(),
              fileErrorText(error->problem(), c.file, error->detail(), error->record(), error->backup()));
    // The comparison above would also hold if a table text left the file out on both sides; this
    // one requires the quoted path itself.
    EXPECT_NE(error->text().find("'" + pathText(c.file) + "'"), std::string::npos) << cp1250ToUtf8(error->text());
  }
  // The saves through the seam all aimed at ok.csv, so one check after the loop shows that none of
  // them changed it.
  EXPECT_EQ(readBytes(dir / "ok.csv"), kSemester);
}
