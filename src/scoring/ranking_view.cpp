// The ranking view: display order, shared places and the list lines.

#include "scoring/ranking_view.h"

#include <charconv>
#include <utility>

namespace {

int32_t Key(const Solver* solver, int series) { return solver->runningTotal(series); }

bool NonIncreasing(const std::vector<Solver*>& view, size_t lo, size_t hi, int series) {
  for (size_t i = lo; i < hi; ++i)
    if (Key(view[i], series) < Key(view[i + 1], series)) return false;
  return true;
}

// Pivot at lo; keys strictly greater than the pivot's move to its left, in
// the order met; equal keys stay on its right.
size_t Partition(std::vector<Solver*>& view, size_t lo, size_t hi, int series) {
  const int32_t pivot = Key(view[lo], series);
  size_t m = lo;
  for (size_t i = lo + 1; i <= hi; ++i) {
    if (Key(view[i], series) > pivot) {
      ++m;
      std::swap(view[m], view[i]);
    }
  }
  std::swap(view[lo], view[m]);
  return m;
}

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

}  // namespace

// A quicksort whose partitions fix the order of equal totals, which users
// see in the list and in every report. The ranges are kept on an explicit
// stack, smaller one first, so the depth stays logarithmic; a range that is
// already non-increasing is one that the partitions would leave untouched,
// so it is skipped after a linear check.
void sortView(std::vector<Solver*>& view, int series) {
  if (view.size() < 2) return;
  std::vector<std::pair<size_t, size_t>> stack;
  stack.emplace_back(0, view.size() - 1);
  while (!stack.empty()) {
    auto [lo, hi] = stack.back();
    stack.pop_back();
    if (hi <= lo || NonIncreasing(view, lo, hi, series)) continue;
    const size_t p = Partition(view, lo, hi, series);
    // Ranges left and right of the pivot are disjoint, so the order in which
    // they are sorted does not change the result.
    const bool hasLeft = p > lo;
    const std::pair<size_t, size_t> left{lo, hasLeft ? p - 1 : lo};
    const std::pair<size_t, size_t> right{p + 1, hi};
    const size_t leftSize = hasLeft ? p - lo : 0;
    const size_t rightSize = hi - p;
    if (leftSize > rightSize) {
      if (hasLeft) stack.push_back(left);
      stack.push_back(right);
    } else {
      stack.push_back(right);
      if (hasLeft) stack.push_back(left);
    }
  }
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
    if (settings.byPoints && i > 0 && solver->runningTotal(settings.series) == view[i - 1]->runningTotal(settings.series))
      solver->place = view[i - 1]->place;
  }
}

// "%3d.%s%-20s %d %8s " and the nine points, then "  %2d %3d". Widths are
// minimums: longer values push the rest of the line to the right.
std::string listLine(const Solver& solver, const ViewSettings& settings, const SchoolList& schools) {
  const int series = settings.series;
  std::string line;
  line.reserve(72);
  AppendRightInt(line, solver.place, 3);
  line += '.';
  line += solver.campMark ? '*' : ' ';
  const std::string name = solver.displayName(settings.byNickname);
  line += name;
  if (name.size() < 20) line.append(20 - name.size(), ' ');
  line += ' ';
  AppendInt(line, solver.grade);
  line += ' ';
  const School* school = schoolAt(schools, solver.schoolIndex);
  // A school index beyond the school database shows as an empty code.
  const std::string_view code = school ? std::string_view(school->code) : std::string_view();
  if (code.size() < 8) line.append(8 - code.size(), ' ');
  line += code;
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
  AppendRightInt(line, solver.seriesScore(series), 2);
  line += ' ';
  AppendRightInt(line, solver.runningTotal(series), 3);
  return line;
}
