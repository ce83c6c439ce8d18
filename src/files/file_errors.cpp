/*
 * Builds the user's message for a file problem and carries it in an exception that can be
 * completed on its way up. A table gives each problem a Slovak text with named gaps, and
 * fileErrorText fills them and returns cp1250 text. FileError keeps the parts beside the finished
 * message, so code that knows more, such as the record or the file, makes a fuller copy and throws
 * that. A separate check sorts out paths that are no ordinary files before they are opened as
 * such.
 */
#include "files/file_errors.h"

#include <array>

#include "records/cp1250.h"

namespace fs = std::filesystem;

namespace {

// {file} the file, quoted; {detail} the field, quoted, or a reason as it
// stands; {record} the record's number; {backup} the backup, quoted. A
// stream read or written in memory names no file: its text is `alone`.
struct Row {
  FileProblem problem;
  const char* named;
  const char* alone;
};

constexpr std::array kTexts{
    Row{FileProblem::NotFound, "Súbor {file} neexistuje (File not found).", "Súbor neexistuje (File not found)."},
    Row{FileProblem::InvalidName, "Neplatný názov súboru {file} (Invalid filename).",
        "Neplatný názov súboru (Invalid filename)."},
    Row{FileProblem::NoFolder, "Priečinok súboru {file} neexistuje (Invalid filename).",
        "Priečinok súboru neexistuje (Invalid filename)."},
    Row{FileProblem::AccessDenied, "Prístup k súboru {file} bol zamietnutý (File access denied).",
        "Prístup k súboru bol zamietnutý (File access denied)."},
    Row{FileProblem::DiskFull, "Disk je plný pri zápise {file} (Disk full).", "Disk je plný (Disk full)."},
    Row{FileProblem::ReadError, "Chyba pri čítaní súboru {file} (Disk read error).",
        "Chyba pri čítaní (Disk read error)."},
    Row{FileProblem::WriteError, "Chyba pri zápise súboru {file} (Disk write error).",
        "Chyba pri zápise (Disk write error)."},
    Row{FileProblem::Folder, "{file} je priečinok, nie súbor.", "Je to priečinok, nie súbor."},
    Row{FileProblem::Fifo, "{file} je rúra (FIFO), nie súbor.", "Je to rúra (FIFO), nie súbor."},
    Row{FileProblem::Device, "{file} je zariadenie, nie súbor.", "Je to zariadenie, nie súbor."},
    Row{FileProblem::NotRegular, "{file} nie je obyčajný súbor.", "Nie je to obyčajný súbor."},
    Row{FileProblem::NotSemesterFile,
        "Súbor {file} nie je súbor semestra: v jeho prvom megabajte nie je ani jeden koniec riadku.",
        "Nie je to súbor semestra: v prvom megabajte nie je ani jeden koniec riadku."},
    Row{FileProblem::NotASheet, "Súbor {file} nie je hárok pre opravovateľov: {detail}.",
        "Nie je to hárok pre opravovateľov: {detail}."},
    Row{FileProblem::NotATable, "Súbor {file} nie je tabuľka: {detail}.", "Nie je to tabuľka: {detail}."},
    Row{FileProblem::NotANumber,
        "Záznam {record} v súbore {file}: {detail} nie je celé číslo ({detail} is not a valid integer value).",
        "{detail} nie je celé číslo ({detail} is not a valid integer value)."},
    Row{FileProblem::BackupFailed, "Záložku {backup} súboru {file} nemožno vytvoriť: {detail}",
        "Záložku {backup} nemožno vytvoriť: {detail}"},
    Row{FileProblem::NotStorable, "Záznam {record} nemožno zapísať do súboru {file}: {detail}.",
        "Záznam {record} nemožno zapísať: {detail}."},
};

// A problem without a row falls back to the first one, NotFound, so a new FileProblem needs its
// own row or the user is told that the file does not exist.
const Row& rowOf(FileProblem problem) {
  for (const Row& row : kTexts)
    if (row.problem == problem) return row;
  return kTexts[0];
}

}  // namespace

std::string pathText(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return utf8ToCp1250(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

std::string quotedPath(const fs::path& path) {
  std::string text = "'";
  text += pathText(path);
  text += '\'';
  return text;
}

std::string fileErrorText(FileProblem problem, const fs::path& file, std::string_view detail, size_t record,
                          const fs::path& backup) {
  const Row& row = rowOf(problem);
  std::string text = win1250(file.empty() ? row.alone : row.named);
  // The lone NotANumber text has no place for the record, so one is put in front while the gaps
  // are still unfilled: record 7 begins the message with "Záznam 7: ". Record 0 means that the
  // number is not known.
  if (problem == FileProblem::NotANumber && file.empty() && record > 0) text = win1250("Záznam {record}: ") + text;
  // The values go in last, so that a brace in them is never taken for a
  // name: each holds bytes of the user's.
  const std::string detailText = problem == FileProblem::NotANumber ? quoteForMessage(detail) : std::string(detail);
  std::string out;
  out.reserve(text.size() + 64);
  for (size_t i = 0; i < text.size();) {
    // Tries one name at position i of the template; on a match it appends the value to out and
    // moves i past the name, so the || chain stops there. A brace that starts none of the names is
    // copied like any other character.
    auto take = [&](std::string_view name, const std::string& value) {
      if (text.compare(i, name.size(), name) != 0) return false;
      out += value;
      i += name.size();
      return true;
    };
    if (take("{file}", quotedPath(file)) || take("{detail}", detailText) || take("{record}", std::to_string(record)) ||
        take("{backup}", quotedPath(backup)))
      continue;
    out += text[i++];
  }
  return out;
}

// The base class is initialised before the members, so the message is built from the parameters
// before they are moved from.
FileError::FileError(FileProblem problem, fs::path file, std::string detail, size_t record, fs::path backup)
    : SeminarError(fileErrorText(problem, file, detail, record, backup)),
      problem_(problem),
      file_(std::move(file)),
      detail_(std::move(detail)),
      record_(record),
      backup_(std::move(backup)) {}

// The first file named wins, so an outer handler cannot relabel an error that already has its
// file. A solver that cannot be stored shows the path: writeSolver throws with neither record nor
// file, writeSemester adds the record, saveSemesterFile the file.
FileError FileError::inFile(const fs::path& file) const {
  return file_.empty() ? FileError(problem_, file, detail_, record_, backup_) : *this;
}

// Unlike inFile this replaces a record already set. The message is built anew, so the result has
// to be thrown; the original stays unchanged.
FileError FileError::atRecord(size_t record) const { return FileError(problem_, file_, detail_, record, backup_); }

// fs::status follows symbolic links, so a link is judged by its target. A missing path, or one
// whose status fails as none, returns false like a regular file and leaves problem untouched, so
// false does not mean that the file can be opened.
bool isOddFile(const fs::path& path, FileProblem& problem) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  switch (status.type()) {
    case fs::file_type::directory: problem = FileProblem::Folder; return true;
    case fs::file_type::fifo: problem = FileProblem::Fifo; return true;
    case fs::file_type::block:
    case fs::file_type::character: problem = FileProblem::Device; return true;
    case fs::file_type::socket:
    case fs::file_type::unknown: problem = FileProblem::NotRegular; return true;
    default: return false;
  }
}
