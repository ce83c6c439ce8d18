// The ranking of one series as a plain-TeX document, and the TeX forms of
// a row that the other TeX reports share.

#include "records/cp1250.h"
#include "reports/reports.h"
#include "scoring/view_texts.h"

namespace {

// A table holds at most this many rows; then the page is broken.
constexpr size_t kRowsPerTable = 50;

}  // namespace

std::string texCode(const School* school) {
  if (!school) return {};
  if (!school->dotted()) return texText(school->code());
  return "$\\cdot$" + texText(school->code().substr(1, 256));
}

std::string texRow(const Solver& solver, const ReportContext& report) {
  std::string name;
  appendTexName(name, solver, report.settings.byNickname);
  std::string row;
  appendTexRow(row, solver, report, name);
  return row;
}

void appendTexName(std::string& tex, const Solver& solver, bool byNickname) {
  if (byNickname) {
    appendTexText(tex, solver.nickname());
  } else {
    appendTexText(tex, solver.surname());
    appendTexText(tex, " ");
    appendTexText(tex, solver.firstName());
  }
}

void appendTexRow(std::string& row, const Solver& solver, const ReportContext& report, std::string_view texName) {
  const int series = report.settings.series;
  row += "\\hfil ";
  appendNumber(row, solver.place);
  row += ".!";
  row += texName;
  row += '!';
  row += texCode(schoolAt(report.schools, solver.schoolIndex));
  row += '!';
  appendNumber(row, solver.grade);
  row += '!';
  for (int column = 1; column <= kRunningTotalColumn; ++column) {
    row += "\\hfil ";
    const int32_t value = solver.cell(series, column);
    if (value == -1)
      row += "--";
    else
      appendNumber(row, value);
    if (column != kRunningTotalColumn) row += '!';
  }
}

void writeTexRanking(const ReportContext& report, TextWriter& out) {
  const Semester& semester = report.semester;
  static const std::string kHeader = win1250(
      "\\bf{Škola}!\\hfil\\bf{r.}!\\bf{1}!\\bf{2}!\\bf{3}!\\bf{4}!\\bf{5}!\\bf{6}!\\bf{7}!\\bf{8}!\\bf{9}!"
      "\\hfil \\bf{séria}! \\hfil \\bf{súčet}\\rr");
  static const std::string kNickHead = win1250("\\hfil \\bf{p.}!\\bf{prezývka}!");
  for (const char* line : {"\\input table.sty", "\\voffset=-2.5cm", "\\vsize 12in", "\\footline {}", "$$", "\\table{}"})
    out.writeLine(line);
  // Only the names wait on the solvers' texts: they are made beforehand in
  // memory order, and the rest of each row from the record as it is written.
  const ViewTexts names(semester.view, semester.solvers, [&](const Solver& solver, std::string& name) {
    appendTexName(name, solver, report.settings.byNickname);
  });
  const size_t n = names.size();
  std::string row;
  for (size_t i = 0; i < n; ++i) {
    if (i % kRowsPerTable == 0) {
      out.write(report.settings.byNickname ? std::string_view(kNickHead)
                                           : std::string_view("\\hfil \\bf{p.}!\\bf{meno}!"));
      out.writeLine(kHeader);
    }
    row.clear();
    appendTexRow(row, *semester.view[i], report, names[i]);
    out.write(row);
    if (i % kRowsPerTable != kRowsPerTable - 1 && i != n - 1) out.writeLine("\\rr");
    if (i % kRowsPerTable == kRowsPerTable - 1)
      for (const char* line : {"\\hfil", "\\caption{}", "$$", "\\vfil\\eject", "$$", "\\table{}"}) out.writeLine(line);
  }
  for (const char* line : {"\\hfil", "\\caption{}", "$$", "\\end"}) out.writeLine(line);
}
