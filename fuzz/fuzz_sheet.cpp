// The correctors' sheet reader: any bytes either read as a sheet or are
// refused as no sheet; what is read keeps to the sheet's rules, and a
// sheet written again with every field quoted reads to the same rows.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "files/points_sheet.h"
#include "fuzz_support.h"
#include "records/cp1250.h"

namespace {

std::string Quoted(std::string_view cp1250) {
  std::string field = "\"";
  for (char c : cp1250ToUtf8(cp1250)) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

Sheet ReadBytes(const std::string& bytes) {
  std::istringstream in(bytes);
  return readSheet(in);
}

bool Trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\xA0'; };
  return text.empty() || (!blank(text.front()) && !blank(text.back()));
}

// A text that starts with an apostrophe may lose it when read again: the
// first reading took one off ("''=x") and the next takes the other.
bool Stable(std::string_view text) { return text.empty() || text.front() != '\''; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Sheet sheet;
  try {
    sheet = ReadBytes(bytesOf(data, size));
  } catch (const FileError& error) {
    if (error.problem() != FileProblem::NotASheet) fuzzFailure("a sheet in memory failed other than as no sheet");
    return 0;
  }
  if (sheet.series < 1 || sheet.series > 3) fuzzFailure("a series outside 1..3");
  size_t last = 1;
  for (const SheetRow& row : sheet.rows) {
    if (row.row <= last) fuzzFailure("rows not numbered in order after the captions");
    last = row.row;
    for (size_t problem = 0; problem < kProblems; ++problem) {
      const std::string& cell = row.points[problem];
      if (sheet.problemColumn[problem] < 0 && !cell.empty()) fuzzFailure("a value in a column the sheet lacks");
      if (!Trimmed(cell)) fuzzFailure("blanks around a value");
      const SheetValue value = sheetValue(cell);
      if (value.given == cell.empty()) fuzzFailure("an empty cell gives a value, or a cell none");
      if (value.valid && value.given && (value.points < -1 || value.points > 9)) fuzzFailure("a value beyond -1..9");
    }
    for (const std::string_view text : {std::string_view(row.key), std::string_view(row.surname),
                                        std::string_view(row.firstName), std::string_view(row.school)})
      if (!Trimmed(text)) fuzzFailure("blanks around a text");
  }

  // Again, written with every field quoted.
  std::string again = "\xEF\xBB\xBF" + Quoted(win1250(sheetKeyCaption(sheet.series))) + ";Priezvisko;Meno;" +
                      Quoted(win1250(kSheetSchool));
  for (int problem = 1; problem <= kProblems; ++problem) again += ';' + std::to_string(problem);
  again += "\r\n";
  for (const SheetRow& row : sheet.rows) {
    again += Quoted(row.key) + ';' + Quoted(row.surname) + ';' + Quoted(row.firstName) + ';' + Quoted(row.school);
    for (const std::string& cell : row.points) again += ';' + Quoted(cell);
    again += "\r\n";
  }
  const Sheet reread = ReadBytes(again);
  if (reread.series != sheet.series) fuzzFailure("the series changed");
  if (reread.rows.size() != sheet.rows.size()) fuzzFailure("the rows changed");
  for (size_t i = 0; i < sheet.rows.size(); ++i) {
    const SheetRow& a = sheet.rows[i];
    const SheetRow& b = reread.rows[i];
    for (const auto& [x, y] : {std::pair(&a.key, &b.key), std::pair(&a.surname, &b.surname),
                               std::pair(&a.firstName, &b.firstName), std::pair(&a.school, &b.school)})
      if (Stable(*x) && *x != *y) fuzzFailure("a text changed when read again");
    for (size_t problem = 0; problem < kProblems; ++problem)
      if (sheet.problemColumn[problem] >= 0 && a.points[problem] != b.points[problem])
        fuzzFailure("a value changed when read again");
  }
  return 0;
}
