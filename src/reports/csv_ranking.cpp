// The shown ranking as a table for spreadsheets.

#include "records/cp1250.h"
#include "reports/publish.h"

namespace {

std::string visibleUtf8(std::string_view cp1250) {
  std::string utf8;
  utf8.reserve(cp1250.size() + cp1250.size() / 4);
  size_t plain = 0;  // start of the run of bytes converted as they are
  for (size_t i = 0; i < cp1250.size(); ++i) {
    const auto byte = static_cast<unsigned char>(cp1250[i]);
    if (!isUnicodeControl(byte)) continue;
    utf8 += cp1250ToUtf8(cp1250.substr(plain, i - plain));
    const auto shown = controlPlaceholder(byte);
    utf8.append(shown.data(), shown.size());
    plain = i + 1;
  }
  utf8 += cp1250ToUtf8(cp1250.substr(plain));
  return utf8;
}

std::string pointsCell(int32_t value) { return value == -1 ? std::string() : std::to_string(value); }

}  // namespace

std::string csvField(std::string_view utf8) {
  if (utf8.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string field = "\"";
  for (char c : utf8) {
    if (c == '"') field += '"';
    field += c;
  }
  field += '"';
  return field;
}

// Spreadsheets read a cell starting with one of these as a formula, which
// could run commands on the organiser's computer, and they skip blanks
// before it (an empty surname leaves one before the first name); a leading
// apostrophe keeps the cell text. A tab or line end cannot lead any more:
// it shows as its placeholder.
std::string csvTextCell(std::string_view cp1250) { return guardedCell(visibleUtf8(cp1250)); }

std::string guardedCell(std::string utf8) {
  const size_t first = utf8.find_first_not_of(' ');
  if (first != std::string::npos && std::string_view("=+-@").find(utf8[first]) != std::string_view::npos)
    utf8.insert(0, 1, '\'');
  return csvField(utf8);
}

void writeCsvRanking(const ReportContext& report, TextWriter& out) {
  const int series = report.settings.series;
  out.write("\xEF\xBB\xBF");
  std::string head = series > 1 ? "Poradie;Zmena;" : "Poradie;";
  head += report.settings.byNickname ? "Prezývka" : "Meno";
  head += ";Škola;Ročník";
  for (int problem = 1; problem <= kProblems; ++problem) {
    head += ';';
    head += std::to_string(problem);
  }
  head += ";Séria;Súčet";
  bool first = true;
  for (const RankedPart& part : rankedParts(report.semester.view, report.settings, report.categories)) {
    if (!part.name.empty()) {
      if (!first) out.writeLine("");
      out.writeLine(csvTextCell(part.name));
    }
    first = false;
    out.writeLine(head);
    for (const RankedRow& ranked : part.rows) {
      const Solver* solver = ranked.solver;
      std::string row = std::to_string(ranked.place);
      if (series > 1) row += ';' + guardedCell(placeChangeText(ranked.change));  // "=" is no formula
      row += ';' + csvTextCell(solver->displayName(report.settings.byNickname));
      row += ';' + csvTextCell(shownCode(schoolAt(report.schools, solver->schoolIndex)));
      row += ';' + std::to_string(solver->grade);
      for (int problem = 1; problem <= kProblems; ++problem) row += ';' + pointsCell(solver->cell(series, problem));
      row += ';' + std::to_string(solver->seriesScore(series));
      row += ';' + std::to_string(solver->runningTotal(series));
      out.writeLine(row);
    }
  }
}
