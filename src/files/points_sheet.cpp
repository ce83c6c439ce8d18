#include "files/points_sheet.h"

#include <algorithm>

#include "files/csv_records.h"
#include "files/file_errors.h"
#include "files/file_read.h"
#include "files/textfile.h"
#include "records/cp1250.h"

namespace {

constexpr std::string_view kCheckLetters = "bcdfghjklmnpqrstvwxz";
constexpr size_t kCheckLength = 4;
// How many rows above the captions a sheet may have (a title a corrector
// added); a table whose first rows hold no key caption is no sheet.
constexpr size_t kRowsBeforeCaptions = 10;

std::string_view trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\xA0'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A text cell as the writer guarded it: "'=x" back to "=x".
std::string unguarded(std::string_view cell) {
  cell = trimmed(cell);
  if (cell.size() > 1 && cell.front() == '\'') {
    const std::string_view rest = trimmed(cell.substr(1));
    if (!rest.empty() && std::string_view("=+-@").find(rest.front()) != std::string_view::npos) cell = rest;
  }
  return std::string(cell);
}

// How many rows a text ends: CR LF, LF and CR each end one.
size_t rowEnds(std::string_view text) {
  size_t ends = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++ends;
  }
  return ends;
}

[[noreturn]] void notASheet(const char* why) { throw FileError(FileProblem::NotASheet, {}, win1250(why)); }

// Where the captions are with a separator: the records before them and the
// key column; nothing when the first rows hold no key caption.
struct CaptionRow {
  size_t recordsBefore = 0;
  std::vector<std::string> captions;
  int series = 0;
};
// The number a caption of the key's form names, "Kľúč (4. séria)", any
// number; nothing for another caption.
std::optional<std::string> keyCaptionNumber(std::string_view cp1250) {
  const std::string folded = foldedForSearch(trimmed(cp1250));
  static const std::string kPrefix = foldedForSearch(win1250("Kľúč ("));
  static const std::string kSuffix = foldedForSearch(win1250(". séria)"));
  if (folded.size() <= kPrefix.size() + kSuffix.size() || !folded.starts_with(kPrefix) || !folded.ends_with(kSuffix))
    return std::nullopt;
  std::string number = folded.substr(kPrefix.size(), folded.size() - kPrefix.size() - kSuffix.size());
  if (number.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return number;
}
// A key caption naming a series there is not, when one was seen.
std::optional<CaptionRow> findCaptions(std::string_view text, char separator, std::string& otherSeriesCaption) {
  CsvRecords records(text, separator);
  for (size_t row = 0; row <= kRowsBeforeCaptions && !records.atEnd(); ++row) {
    CaptionRow found{row, records.next(), 0};
    for (const std::string& caption : found.captions) {
      if ((found.series = seriesOfKeyCaption(caption)) != 0) return found;
      if (otherSeriesCaption.empty() && keyCaptionNumber(caption)) otherSeriesCaption = std::string(trimmed(caption));
    }
  }
  return std::nullopt;
}

bool isCaption(std::string_view cell, std::string_view utf8Caption) {
  return foldedForSearch(trimmed(cell)) == foldedForSearch(win1250(utf8Caption));
}

}  // namespace

std::string sheetKeyCaption(int series) { return "Kľúč (" + std::to_string(series) + ". séria)"; }

int seriesOfKeyCaption(std::string_view cp1250) {
  const std::string folded = foldedForSearch(trimmed(cp1250));
  static const std::string kPrefix = foldedForSearch(win1250("Kľúč ("));
  static const std::string kSuffix = foldedForSearch(win1250(". séria)"));
  if (folded.size() != kPrefix.size() + 1 + kSuffix.size() || !folded.starts_with(kPrefix) ||
      !folded.ends_with(kSuffix))
    return 0;
  const char digit = folded[kPrefix.size()];
  return digit >= '1' && digit <= '0' + kSeries ? digit - '0' : 0;
}

std::string nameCheck(const Solver& solver) {
  // FNV-1a over the folded names, a separator between them so that moving
  // letters from one name to the other changes the check.
  uint32_t hash = 2166136261u;
  auto add = [&hash](std::string_view text) {
    for (char c : foldedForSearch(text)) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    hash = (hash ^ 0x1Fu) * 16777619u;
  };
  add(solver.surname());
  add(solver.firstName());
  std::string check;
  for (size_t i = 0; i < kCheckLength; ++i) {
    check += kCheckLetters[hash % kCheckLetters.size()];
    hash /= static_cast<uint32_t>(kCheckLetters.size());
  }
  return check;
}

std::string sheetKey(size_t index, const Solver& solver) { return std::to_string(index + 1) + "-" + nameCheck(solver); }

std::optional<SheetKey> parseSheetKey(std::string_view text) {
  text = trimmed(text);
  const size_t dash = text.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9 || text.size() - dash - 1 != kCheckLength)
    return std::nullopt;
  size_t place = 0;
  for (char c : text.substr(0, dash)) {
    if (c < '0' || c > '9') return std::nullopt;
    place = place * 10 + static_cast<size_t>(c - '0');
  }
  if (place == 0) return std::nullopt;
  std::string check = foldedForSearch(text.substr(dash + 1));
  if (check.find_first_not_of(kCheckLetters) != std::string::npos) return std::nullopt;
  return SheetKey{place - 1, std::move(check)};
}

Sheet readSheet(std::istream& in) {
  std::string bytes = readAllBytes(in);
  std::string_view body = bytes;
  // A spreadsheet's "Unicode text" is UTF-16 with a byte-order mark.
  const bool utf16 = body.starts_with("\xFF\xFE") || body.starts_with("\xFE\xFF");
  std::string decoded;
  if (utf16) {
    decoded = utf16ToUtf8(body.substr(2), body[0] == '\xFE');
    body = decoded;
  }
  const bool bom = utf16 || body.starts_with("\xEF\xBB\xBF");
  if (bom && !utf16) body.remove_prefix(3);
  if (body.find('\0') != std::string_view::npos) notASheet("nie je to text");
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos) notASheet("je prázdny");
  const bool utf8 = bom || isValidUtf8(body);
  // Letters in UTF-8 beside bytes that are none: a sheet saved in parts, or
  // edited in two programs. Read either way, one of the parts would be
  // garbled, so the row is named instead.
  if (!utf8 && countUtf8Sequences(body) >= 2) {
    const size_t at = firstMalformedUtf8(body);
    throw FileError(FileProblem::NotASheet, {},
                    win1250("mieša dve kódovania: je v UTF-8, no riadok ") + std::to_string(rowEnds(body.substr(0, at)) + 1) +
                        win1250(" má bajty, ktoré v UTF-8 nie sú (asi Windows-1250); uložte ho znova celý v jednom "
                                "kódovaní"));
  }
  const std::string text = utf8 ? utf8ToCp1250(withAsciiDigits(body)) : std::string(body);

  std::optional<CaptionRow> captions;
  char separator = ';';
  std::string otherSeriesCaption;
  for (char candidate : {';', ',', '\t'}) {
    auto found = findCaptions(text, candidate, otherSeriesCaption);
    if (found && (!captions || found->recordsBefore < captions->recordsBefore)) {
      captions = std::move(found);
      separator = candidate;
    }
  }
  if (!captions && !otherSeriesCaption.empty())
    throw FileError(FileProblem::NotASheet, {},
                    win1250("stĺpec kľúča „") + otherSeriesCaption + win1250("“ menuje sériu, ktorú semester nemá (má série 1 až ") +
                        std::to_string(kSeries) + ")");
  if (!captions) notASheet("v prvých riadkoch nemá stĺpec kľúča so sériou, napríklad „Kľúč (1. séria)“");

  Sheet sheet;
  sheet.series = captions->series;
  sheet.problemColumn.fill(-1);
  int keyColumn = -1, surnameColumn = -1, firstNameColumn = -1, schoolColumn = -1;
  for (size_t i = 0; i < captions->captions.size(); ++i) {
    const std::string& caption = captions->captions[i];
    const int column = static_cast<int>(i);
    auto take = [column](int& slot) {
      if (slot < 0) slot = column;
    };
    if (seriesOfKeyCaption(caption) != 0) take(keyColumn);
    if (isCaption(caption, kSheetSurname)) take(surnameColumn);
    if (isCaption(caption, kSheetFirstName)) take(firstNameColumn);
    if (isCaption(caption, kSheetSchool)) take(schoolColumn);
    const std::string_view shown = trimmed(caption);
    if (shown.size() == 1 && shown[0] >= '1' && shown[0] <= '0' + kProblems)
      take(sheet.problemColumn[static_cast<size_t>(shown[0] - '1')]);
  }
  sheet.hasSurname = surnameColumn >= 0;
  sheet.hasFirstName = firstNameColumn >= 0;
  sheet.hasSchool = schoolColumn >= 0;

  CsvRecords records(text, separator);
  for (size_t skipped = 0; skipped <= captions->recordsBefore; ++skipped) records.next();
  for (size_t row = captions->recordsBefore + 2; !records.atEnd(); ++row) {
    const size_t start = records.pos();
    const std::vector<std::string> fields = records.next();
    if (records.unclosed()) {
      // Everything after the quote went into one field: nothing of it is
      // taken, and the preview says where the quote began.
      const std::string_view swallowed = std::string_view(text).substr(start);
      const size_t ends = rowEnds(swallowed);
      const bool endsInBreak = !swallowed.empty() && (swallowed.back() == '\n' || swallowed.back() == '\r');
      sheet.openQuoteRow = row;
      sheet.lastSwallowedRow = row + ends - (ends > 0 && endsInBreak ? 1 : 0);
      break;
    }
    auto cell = [&fields](int column) {
      return column >= 0 && static_cast<size_t>(column) < fields.size() ? unguarded(fields[static_cast<size_t>(column)])
                                                                        : std::string();
    };
    SheetRow read{row, cell(keyColumn), cell(surnameColumn), cell(firstNameColumn), cell(schoolColumn), {}};
    bool empty = read.key.empty() && read.surname.empty() && read.firstName.empty() && read.school.empty();
    for (size_t problem = 0; problem < kProblems; ++problem) {
      read.points[problem] = std::string(trimmed(cell(sheet.problemColumn[problem])));
      empty = empty && read.points[problem].empty();
    }
    if (!empty) sheet.rows.push_back(std::move(read));
  }
  return sheet;
}

Sheet readSheetFile(const std::filesystem::path& path) {
  try {
    std::ifstream in = openToRead(path);
    return readSheet(in);
  } catch (const FileError& error) {
    throw error.inFile(path);
  }
}

SheetValue sheetValue(std::string_view cell) {
  cell = trimmed(cell);
  if (cell.empty()) return {};
  if (cell == "-") return {true, true, -1};
  if (cell.size() == 1 && cell[0] >= '0' && cell[0] <= '9') return {true, true, cell[0] - '0'};
  return {true, false, -1};
}

std::string columnName(int column) {
  std::string name;
  for (int n = column + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}
