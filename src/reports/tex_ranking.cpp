// The ranking of one series as a plain-TeX document, and the TeX forms of
// a row that the other TeX reports share.

#include "records/cp1250.h"
#include "reports/reports.h"
#include "state/state.h"

namespace {

// A table holds at most this many rows; then the page is broken.
constexpr size_t kRowsPerTable = 50;

}  // namespace

std::string TexCode(const Skola* school) {
  if (!school) return {};
  if (!school->Dotted) return TexText(school->Code);
  return "$\\cdot$" + TexText(std::string_view(school->Code).substr(1, 256));
}

std::string TexCell(const Riesitel& solver, int series, int column) {
  std::string text = solver.PointsText(series, column);
  if (text == "-") text = "--";
  text.insert(0, "\\hfil ");
  if (column != 11) text += '!';
  return text;
}

std::string TexRow(const Riesitel& solver, int series) {
  std::string row = "\\hfil " + std::to_string(solver.Rank) + ".!";
  row += TexText(solver.DisplayName());
  row += '!';
  row += TexCode(SchoolAt(solver.SchoolIndex));
  row += '!';
  row += std::to_string(solver.Grade);
  row += '!';
  for (int column = 1; column <= 11; ++column) row += TexCell(solver, series, column);
  return row;
}

void WriteTexRanking(const Semester& semester, TextWriter& out) {
  static const std::string header =
      Win1250("\\bf{Škola}!\\hfil\\bf{r.}!\\bf{1}!\\bf{2}!\\bf{3}!\\bf{4}!\\bf{5}!\\bf{6}!\\bf{7}!\\bf{8}!\\bf{9}!"
              "\\hfil \\bf{séria}! \\hfil \\bf{súčet}\\rr");
  static const std::string nickHead = Win1250("\\hfil \\bf{p.}!\\bf{prezývka}!");
  const AppState& app = App();
  for (const char* line : {"\\input table.sty", "\\voffset=-2.5cm", "\\vsize 12in", "\\footline {}", "$$", "\\table{}"})
    out.WriteLine(line);
  const size_t n = semester.View.size();
  for (size_t i = 0; i < n; ++i) {
    if (i % kRowsPerTable == 0) {
      out.Write(app.ByNick ? std::string_view(nickHead) : std::string_view("\\hfil \\bf{p.}!\\bf{meno}!"));
      out.WriteLine(header);
    }
    out.Write(TexRow(*semester.View[i], app.CurSeries));
    if (i % kRowsPerTable != kRowsPerTable - 1 && i != n - 1) out.WriteLine("\\rr");
    if (i % kRowsPerTable == kRowsPerTable - 1)
      for (const char* line : {"\\hfil", "\\caption{}", "$$", "\\vfil\\eject", "$$", "\\table{}"}) out.WriteLine(line);
  }
  for (const char* line : {"\\hfil", "\\caption{}", "$$", "\\end"}) out.WriteLine(line);
}

void SaveTexRanking(Semester& semester, const std::filesystem::path& path) {
  semester.Redisplay();
  WriteReportFile(path, [&](TextWriter& out) { WriteTexRanking(semester, out); });
}
