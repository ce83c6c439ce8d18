// The ranking view: display order, shared places and the list lines.

#include "scoring/ranking_view.h"

#include <charconv>

#include "records/cp1250.h"
#include "scoring/ranking_sort.h"

namespace {

void AppendInt(std::string& out, int32_t value) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, res.ptr);
}

void AppendRightInt(std::string& out, int32_t value, size_t width) {
  char buf[16];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  const auto len = static_cast<size_t>(res.ptr - buf);
  if (len < width) out.append(width - len, ' ');
  out.append(buf, res.ptr);
}

void AppendLeft(std::string& out, std::string_view text, size_t width) {
  out += text;
  if (text.size() < width) out.append(width - text.size(), ' ');
}

void AppendRight(std::string& out, std::string_view text, size_t width) {
  if (text.size() < width) out.append(width - text.size(), ' ');
  out += text;
}

}  // namespace

void sortView(std::vector<Solver*>& view, int series) {
  std::vector<int32_t> keys;
  keys.reserve(view.size());
  for (const Solver* solver : view) keys.push_back(solver->runningTotal(series));
  const std::vector<uint32_t> order = rankingOrder(keys);
  std::vector<Solver*> sorted;
  sorted.reserve(view.size());
  for (const uint32_t index : order) sorted.push_back(view[index]);
  view.swap(sorted);
}

void viewInDatabaseOrder(Semester& semester) {
  auto& view = semester.view;
  view.clear();
  view.reserve(semester.solvers.size());
  for (auto& solver : semester.solvers) view.push_back(&solver);
}

void buildView(Semester& semester, const ViewSettings& settings) {
  viewInDatabaseOrder(semester);
  auto& view = semester.view;
  if (settings.byPoints) sortView(view, settings.series);
  for (size_t i = 0; i < view.size(); ++i) {
    Solver* solver = view[i];
    solver->place = static_cast<int32_t>(i) + 1;
    if (settings.byPoints && i > 0 &&
        solver->runningTotal(settings.series) == view[i - 1]->runningTotal(settings.series))
      solver->place = view[i - 1]->place;
  }
}

// "%3d.%s%-20s %d %8s " and the nine points, then "  %2d %3d". Widths are
// minimums: longer values push the rest of the line to the right.
std::string listLine(const Solver& solver, const ViewSettings& settings, const SchoolList& schools) {
  const int series = settings.series;
  std::string line;
  line.reserve(72);
  AppendRightInt(line, solver.place, ListColumns::kPlace);
  line += '.';
  line += solver.campMark ? '*' : ' ';
  AppendLeft(line, solver.displayName(settings.byNickname), ListColumns::kName);
  line += ' ';
  AppendInt(line, solver.grade);
  line += ' ';
  const School* school = schoolAt(schools, solver.schoolIndex);
  // A school index beyond the school database shows as an empty code.
  AppendRight(line, school ? school->code() : std::string_view(), ListColumns::kSchool);
  line += ' ';
  for (int problem = 1; problem <= 9; ++problem) {
    line += ' ';
    const int32_t value = solver.cell(series, problem);
    if (value == -1)
      line += '-';
    else
      AppendInt(line, value);
  }
  line += "  ";
  AppendRightInt(line, solver.seriesScore(series), ListColumns::kSeriesScore);
  line += ' ';
  AppendRightInt(line, solver.runningTotal(series), ListColumns::kTotal);
  return line;
}

// The one-letter grade column takes "r." over its following space; the
// series score's caption takes the two spaces before its column, and the
// running total's, the last column, runs on past the line's end.
std::string listHeader(const ViewSettings& settings) {
  static const std::string name = win1250("meno");
  static const std::string nickname = win1250("prezývka");
  static const std::string school = win1250("škola");
  static const std::string series = win1250("sér");
  static const std::string total = win1250("súčet");
  std::string header;
  AppendRight(header, "p.", ListColumns::kPlace + 1);
  header += ' ';
  AppendLeft(header, settings.byNickname ? nickname : name, ListColumns::kName);
  header += " r.";
  AppendRight(header, school, ListColumns::kSchool);
  header += ' ';
  for (char problem = '1'; problem <= '9'; ++problem) {
    header += ' ';
    header += problem;
  }
  AppendRight(header, series, 2 + ListColumns::kSeriesScore);
  header += ' ';
  header += total;
  return header;
}
