// Camp selection: the rule's marks, clearing them, counting them, and the
// mark of one solver flipped by hand.

#include <algorithm>

#include "records/records.h"
#include "reports/commands.h"
#include "state/state.h"

namespace {

// The 20 best after series 3 go to the camp, and then the best solvers of
// dotted schools up to 15 of them, counting those already among the 20.
constexpr size_t kBestPlaces = 20;
constexpr int kDottedPlaces = 15;
constexpr int kFinalSeries = 3;

// A solver whose school index names no school counts as from an ordinary
// school.
bool FromDottedSchool(const Riesitel& solver) {
  const Skola* school = SchoolAt(solver.SchoolIndex);
  return school && school->Dotted;
}

}  // namespace

void Semester::UnmarkAll() {
  for (auto& solver : Solvers) solver.CampMark = false;
}

void Semester::MarkByRules() {
  View.clear();
  View.reserve(Solvers.size());
  for (auto& solver : Solvers) View.push_back(&solver);
  SortView(kFinalSeries);
  const size_t best = std::min(kBestPlaces, View.size());
  for (size_t i = 0; i < best; ++i) View[i]->CampMark = true;
  int left = kDottedPlaces;
  for (size_t i = 0; i < View.size() && left > 0; ++i) {
    if (FromDottedSchool(*View[i])) {
      View[i]->CampMark = true;
      --left;
    }
  }
  App().TheInfo.ShowCamp(CampCount());
}

int32_t Semester::CampCount() const {
  return static_cast<int32_t>(std::count_if(Solvers.begin(), Solvers.end(), [](const Riesitel& s) { return s.CampMark; }));
}

void ToggleMark() {
  Semester* semester = App().CurSemester.get();
  if (!semester) return;
  Riesitel* solver = SolverAt(semester->CurIndex);
  const auto line = semester->CurLine;
  if (!solver || line < 0 || static_cast<size_t>(line) >= semester->View.size()) return;
  solver->CampMark = !solver->CampMark;
  SetLine(line, solver->ListLine(App().CurSeries));
  App().TheInfo.ShowCamp(semester->CampCount());
}
