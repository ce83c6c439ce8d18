/*
 * Turns CSV bytes or a spreadsheet workbook into a Table. readTableFile chooses the path: a
 * workbook goes through LibreOffice into a CSV inside a temporary folder, and both kinds end in
 * readTable. There the encoding is settled before the separator, because the separator is judged
 * on the same UTF-8 text that the rows are later read from. Problems found below readTableFile may
 * be raised without a file name, and it adds the caller's path on the way out.
 */
#include "files/table_file.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "files/csv_records.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/process.h"
#include "files/textfile.h"
#include "records/cp1250.h"

namespace fs = std::filesystem;

namespace {

// How many rows decide the separator: enough to outvote a title row or a
// ragged line, few enough that a large table costs nothing more.
constexpr size_t kRowsJudged = 20;

[[noreturn]] void notATable(const char* why) { throw FileError(FileProblem::NotATable, {}, win1250(why)); }

// The set is matched byte by byte, so C2 and A0, the two bytes of a no-break space in UTF-8, both
// count as blank. A row without cells is empty too.
bool emptyRow(const std::vector<std::string>& row) {
  return std::all_of(row.begin(), row.end(), [](const std::string& cell) {
    return cell.find_first_not_of(" \t\xC2\xA0") == std::string::npos;
  });
}

// How well a separator splits the first rows: the rows that have as many
// fields as the first, when that is two or more.
struct Split {
  size_t agreeing = 0;
  // Stays 0 until a row that is not empty has set the width to compare with.
  size_t columns = 0;
  // Agreement counts first and width only breaks a tie: 20 rows of 2 fields beat 19 rows of 5,
  // while 20 rows of 5 beat 20 rows of 2.
  bool operator<(const Split& other) const {
    return agreeing != other.agreeing ? agreeing < other.agreeing : columns < other.columns;
  }
};

Split judge(std::string_view text, char separator) {
  CsvRecords records(text, separator);
  Split split;
  for (size_t row = 0; row < kRowsJudged && !records.atEnd(); ++row) {
    const std::vector<std::string> fields = records.next();
    // A blank row uses up one of the rows judged but neither sets the width nor counts for or
    // against it.
    if (emptyRow(fields)) continue;
    if (split.columns == 0) {
      if (fields.size() < 2) return {};
      split.columns = fields.size();
    }
    if (fields.size() == split.columns) ++split.agreeing;
  }
  return split;
}

// The name is tried before the content, so a missing ".xlsx" is not opened here and readWorkbook
// can report it as not found. A file shorter than four bytes is never taken for a ZIP archive.
bool isWorkbook(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  if (extension == ".xlsx" || extension == ".xlsm" || extension == ".ods") return true;
  std::ifstream in = openToRead(path);
  char head[4] = {};
  in.read(head, 4);
  return in.gcount() == 4 && std::string_view(head, 4) == std::string_view("PK\x03\x04", 4);
}

// LibreOffice takes its profile as a URL: the path's bytes with every byte
// that a URL may not hold as it is escaped.
std::string fileUrl(const fs::path& path) {
  const std::u8string utf8 = path.generic_u8string();
  std::string url = utf8.starts_with(u8"/") ? "file://" : "file:///";
  constexpr char kHex[] = "0123456789ABCDEF";
  for (char8_t c8 : utf8) {
    const auto c = static_cast<unsigned char>(c8);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
        std::string_view("/._~:-").find(static_cast<char>(c)) != std::string_view::npos) {
      url += static_cast<char>(c);
    } else {
      // One escape per byte, not per letter: the byte C5 gives the digits at 12 and 5, so "%C5".
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

std::string sofficeProgram() {
#ifdef _WIN32
  for (const char* folder : {"C:/Program Files/LibreOffice/program/soffice.exe",
                             "C:/Program Files (x86)/LibreOffice/program/soffice.exe"})
    if (fileExists(folder)) return folder;
#endif
  return "soffice";
}

// A folder of our own for one conversion, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // Seeded once and kept between calls, so each folder draws the next number.
    static std::mt19937_64 random{std::random_device{}()};
    std::ostringstream name;
    name << "seminar-table-" << std::hex << random();
    path_ = fs::temp_directory_path() / name.str();
    fs::create_directories(path_);
  }
  ~TemporaryFolder() {
    // A failed removal is swallowed: the destructor also runs while an error is passing up, and a
    // second exception then would end the program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

Table readWorkbook(const fs::path& path) {
  // Checked first because a failed copy_file would surface as a ReadError instead of NotFound.
  if (!fileExists(path)) throw FileError(FileProblem::NotFound, path);
  const TemporaryFolder work;
  // A copy under a plain name, so that the name LibreOffice gives the CSV
  // is known whatever the workbook is called.
  const fs::path copy = work.path() / "table.xlsx";
  fs::copy_file(path, copy);
  // The profile inside the work folder keeps this run apart from a LibreOffice the user may have
  // open.
  const ProgramRun run = runProgram(sofficeProgram(),
                                    {"-env:UserInstallation=" + fileUrl(work.path() / "profile"), "--headless",
                                     "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir",
                                     pathArgument(work.path()), pathArgument(copy)},
                                    work.path());
  if (!run.started) notATable("zošit .xlsx sa číta cez LibreOffice, ktorý tu nie je nainštalovaný; uložte ho ako CSV");
  const fs::path csv = work.path() / "table.csv";
  // The exit code alone is not enough: the run counts as done only when the CSV is really there.
  if (run.exitCode != 0 || !fileExists(csv)) notATable("LibreOffice ho nevedel otvoriť ako zošit");
  // Declared after the folder, so the stream is closed before the folder is removed; Windows would
  // not delete a file still open.
  std::ifstream in = openToRead(csv);
  return readTable(in);
}

}  // namespace

Table readTable(std::istream& in) {
  const std::string bytes = readAllBytes(in);
  std::string_view body = bytes;
  // A byte-order mark settles the encoding, so the bytes after it are not checked as UTF-8. It is
  // cut off, or it would stick to the first cell.
  const bool bom = body.starts_with("\xEF\xBB\xBF");
  if (bom) body.remove_prefix(3);
  // UTF-16 text is turned away here as well, since its plain letters carry zero bytes.
  if (body.find('\0') != std::string_view::npos) notATable("nie je to text");
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) notATable("je prázdny");
  // Plain ASCII passes as UTF-8 and reads the same either way. A lone 9A, "š" in Windows-1250,
  // cannot stand alone in UTF-8, so such text is converted.
  const std::string text = bom || isValidUtf8(body) ? std::string(body) : cp1250ToUtf8(body);

  Table table;
  Split best;
  for (char candidate : {',', ';', '\t'}) {
    const Split split = judge(text, candidate);
    // Strictly better only, so on a full tie the earlier candidate stays. For the rows "a;b" and
    // "1,5;2" the comma finds one field in the first row and scores nothing, while ";" gets two
    // rows of two columns.
    if (best < split) {
      best = split;
      table.separator = candidate;
    }
  }
  if (best.columns < 2) notATable("nemá stĺpce oddelené čiarkou, bodkočiarkou ani tabulátorom");
  // Starts again from the top, because judging kept no rows.
  CsvRecords records(text, table.separator);
  while (!records.atEnd()) {
    std::vector<std::string> row = records.next();
    if (!emptyRow(row)) table.rows.push_back(std::move(row));
  }
  return table;
}

Table readTableFile(const fs::path& path) {
  try {
    if (isWorkbook(path)) return readWorkbook(path);
    std::ifstream in = openToRead(path);
    return readTable(in);
  } catch (const FileError& error) {
    // Rethrown with the path the caller gave.
    throw error.inFile(path);
  } catch (const fs::filesystem_error&) {
    // Raised by the temporary folder or the copying; callers then have only FileError to handle
    // for these.
    throw FileError(FileProblem::ReadError, path);
  }
}
