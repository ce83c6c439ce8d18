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
  appendTexRow(row, solver, solver.place, report, texName);
}

void appendTexRow(std::string& row, const Solver& solver, int32_t place, const ReportContext& report,
                  std::string_view texName) {
  const int series = report.settings.series;
  row += "\\hfil ";
  appendNumber(row, place);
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
  const auto writeHead = [&] {
    out.write(report.settings.byNickname ? std::string_view(kNickHead)
                                         : std::string_view("\\hfil \\bf{p.}!\\bf{meno}!"));
    out.writeLine(kHeader);
  };
  const std::vector<RankedPart> parts = rankedParts(semester.view, report.settings, report.categories);
  const auto tableOf = [&](const RankedPart& part) {
    std::string table = "\\table{";
    if (!part.name.empty()) {
      table += "\\bf ";
      appendTexText(table, part.name);
    }
    return table + "}";
  };
  for (const char* line : {"\\input table.sty", "\\voffset=-2.5cm", "\\vsize 12in", "\\footline {}", "$$"})
    out.writeLine(line);
  // Only the names wait on the solvers' texts: they are made beforehand in
  // memory order, and the rest of each row from the record as it is written.
  const ViewTexts names(semester.view, semester.solvers, [&](const Solver& solver, std::string& name) {
    appendTexName(name, solver, report.settings.byNickname);
  });
  // A part's row finds its name by its solver's place in the view.
  std::vector<uint32_t> inView;
  if (!report.categories.empty()) {
    inView.resize(semester.solvers.size());
    for (size_t i = 0; i < semester.view.size(); ++i)
      inView[static_cast<size_t>(semester.view[i] - semester.solvers.data())] = static_cast<uint32_t>(i);
  }
  std::string row;
  for (size_t p = 0; p < parts.size(); ++p) {
    const RankedPart& part = parts[p];
    if (p > 0)
      for (const char* line : {"\\hfil", "\\caption{}", "$$", "\\vfil\\eject", "$$"}) out.writeLine(line);
    out.writeLine(tableOf(part));
    const size_t n = part.rows.size();
    // A category nobody is in still shows, with a row that says so.
    if (n == 0 && !part.name.empty()) {
      writeHead();
      out.writeLine(win1250("\\multispan{15}Žiadni riešitelia."));
    }
    for (size_t i = 0; i < n; ++i) {
      if (i % kRowsPerTable == 0) writeHead();
      const RankedRow& ranked = part.rows[i];
      const size_t at = inView.empty() ? i : inView[static_cast<size_t>(ranked.solver - semester.solvers.data())];
      row.clear();
      appendTexRow(row, *ranked.solver, ranked.place, report, names[at]);
      out.write(row);
      if (i % kRowsPerTable != kRowsPerTable - 1 && i != n - 1) out.writeLine("\\rr");
      if (i % kRowsPerTable == kRowsPerTable - 1) {
        for (const char* line : {"\\hfil", "\\caption{}", "$$", "\\vfil\\eject", "$$"}) out.writeLine(line);
        out.writeLine(tableOf(part));
      }
    }
  }
  for (const char* line : {"\\hfil", "\\caption{}", "$$", "\\end"}) out.writeLine(line);
}
