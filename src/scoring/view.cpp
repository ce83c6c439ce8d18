// The ranking view: display order, shared places and the list lines.

#include <charconv>
#include <utility>

#include "records/records.h"
#include "state/state.h"

namespace {

int32_t Key(const Riesitel* solver, int series) { return solver->TotalScore(series); }

bool NonIncreasing(const std::vector<Riesitel*>& view, size_t lo, size_t hi, int series) {
  for (size_t i = lo; i < hi; ++i)
    if (Key(view[i], series) < Key(view[i + 1], series)) return false;
  return true;
}

// Pivot at lo; keys strictly greater than the pivot's move to its left, in
// the order met; equal keys stay on its right.
size_t Partition(std::vector<Riesitel*>& view, size_t lo, size_t hi, int series) {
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
void Semester::SortView(int series) {
  if (View.size() < 2) return;
  std::vector<std::pair<size_t, size_t>> stack;
  stack.emplace_back(0, View.size() - 1);
  while (!stack.empty()) {
    auto [lo, hi] = stack.back();
    stack.pop_back();
    if (hi <= lo || NonIncreasing(View, lo, hi, series)) continue;
    const size_t p = Partition(View, lo, hi, series);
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

void Semester::Refresh(int series, bool sorted) {
  View.clear();
  View.reserve(Solvers.size());
  for (auto& solver : Solvers) View.push_back(&solver);
  if (sorted) SortView(series);
  const bool byPoints = App().ByPoints;
  const auto n = static_cast<int32_t>(View.size());
  for (int32_t i = 0; i < n; ++i) {
    Riesitel* solver = View[static_cast<size_t>(i)];
    solver->Rank = i + 1;
    if (byPoints && i > 0) {
      const Riesitel* previous = View[static_cast<size_t>(i - 1)];
      if (solver->TotalScore(series) == previous->TotalScore(series)) solver->Rank = previous->Rank;
    }
    SetLine(i, solver->ListLine(series));
    App().TheInfo.ShowProgress(i, n - 1);
  }
}

void Semester::Redisplay() { Refresh(App().CurSeries, App().ByPoints); }

// "%3d.%s%-20s %d %8s " and the nine points, then "  %2d %3d". Widths are
// minimums: longer values push the rest of the line to the right.
std::string Riesitel::ListLine(int series) const {
  std::string line;
  line.reserve(72);
  AppendRightInt(line, Rank, 3);
  line += '.';
  line += CampMark ? '*' : ' ';
  const std::string name = DisplayName();
  line += name;
  if (name.size() < 20) line.append(20 - name.size(), ' ');
  line += ' ';
  AppendInt(line, Grade);
  line += ' ';
  const Skola* school = SchoolAt(SchoolIndex);
  // A school index beyond the school database shows as an empty code.
  const std::string_view code = school ? std::string_view(school->Code) : std::string_view();
  if (code.size() < 8) line.append(8 - code.size(), ' ');
  line += code;
  line += ' ';
  for (int problem = 1; problem <= 9; ++problem) {
    line += ' ';
    const int32_t value = Cell(series, problem);
    if (value == -1)
      line += '-';
    else
      AppendInt(line, value);
  }
  line += "  ";
  AppendRightInt(line, SeriesScore(series), 2);
  line += ' ';
  AppendRightInt(line, TotalScore(series), 3);
  return line;
}
