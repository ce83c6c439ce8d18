/*
 * Picks the solvers for the camp by setting campMark on them, in two passes over the semester's
 * view sorted after the third series. markForCamp only sets marks, so earlier ones stay unless
 * clearCampMarks runs first.
 */
#include "scoring/camp.h"

#include <algorithm>

#include "scoring/ranking_view.h"

namespace {

constexpr size_t kBestPlaces = 20;
constexpr int kDottedPlaces = 15;
constexpr int kFinalSeries = 3;

// A solver whose school index names no school counts as from an ordinary
// school.
bool fromDottedSchool(const Solver& solver, const SchoolList& schools) {
  const School* school = schoolAt(schools, solver.schoolIndex);
  return school && school->dotted();
}

}  // namespace

void clearCampMarks(Semester& semester) {
  for (auto& solver : semester.solvers) solver.campMark = false;
}

void markForCamp(Semester& semester, const SchoolList& schools) {
  viewInDatabaseOrder(semester);
  auto& view = semester.view;
  sortView(view, kFinalSeries);
  const size_t best = std::min(kBestPlaces, view.size());
  for (size_t i = 0; i < best; ++i) view[i]->campMark = true;
  int left = kDottedPlaces;
  // Starts again from the top, so dotted-school solvers among the best use up the 15 too: with 6
  // of them there, 9 more are marked further down.
  for (size_t i = 0; i < view.size() && left > 0; ++i) {
    if (fromDottedSchool(*view[i], schools)) {
      view[i]->campMark = true;
      --left;
    }
  }
}

int32_t campCount(const Semester& semester) {
  return static_cast<int32_t>(
      std::count_if(semester.solvers.begin(), semester.solvers.end(), [](const Solver& s) { return s.campMark; }));
}
